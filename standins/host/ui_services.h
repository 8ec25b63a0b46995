#pragma once

#include <norvane/host/services.h>

#include "host/offers.h"

#include <filesystem>
#include <string>

namespace standin {

/// One browser window with one view.
class HostUi : public Service<NIHostUiService> {
public:
    using Service::Service;

    NIHostFrame* GetCurrentFrame() override;

    /// Whether the view shows the installer's restart notice itself.
    bool viewShowsRestartNotice = false;

private:
    class Frame;
};

/// Writes straight to an INI file.
class Preferences : public Service<NIPreferenceService> {
public:
    using Service::Service;

    void SetSection(const wchar_t* section) override { m_strSection = section; }
    bool WriteString(const wchar_t* key, const wchar_t* value) override;

    std::filesystem::path file;

private:
    std::wstring m_strSection;
};

} // namespace standin
