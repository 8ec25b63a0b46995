#include "installer/question.h"

#include <norvane/gui/dialogs/custom_dialog.h>

#include "gui/dialogs/host_dialog_services.h"
#include "host/host_access.h"
#include "installer/language_text.h"

namespace norvane {
namespace {

constexpr unsigned kQuestionHeight = 122;
constexpr NPoint kQuestionTextPosition(68, 15);

class Question : public NCustomDialog {
public:
    using NCustomDialog::NCustomDialog;

    bool IsAnsweredWithFirstButton() { return DoModal() == 0 && WasButtonPressed(); }
};

} // namespace

bool AskQuestion(const std::wstring& text, unsigned icon, QuestionButton yes, QuestionButton no)
{
    Question question(HostMainWindow(), kProductCaption, kQuestionHeight);
    question.AddText(kQuestionTextPosition, text.c_str());
    question.AddButtonInfo(yes.width, yes.caption, kAcceptGlyph);
    question.AddButtonInfo(no.width, no.caption, kDeclineGlyph);
    question.SetButtonFocus(0);
    question.SetIcon(icon);
    return question.IsAnsweredWithFirstButton();
}

} // namespace norvane
