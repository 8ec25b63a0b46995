#pragma once

#include <string>

namespace norvane {

struct QuestionButton {
    unsigned width;
    const wchar_t* caption;
};

/// Asks over the host's main window. True only when the user pressed `yes`, so never when the question was not shown.
bool AskQuestion(const std::wstring& text, unsigned icon, QuestionButton yes, QuestionButton no);

} // namespace norvane
