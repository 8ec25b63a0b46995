#include "host/ui_services.h"

#include <norvane/base/holders.h>

namespace standin {
namespace {

class NoticeView : public NSingleBase<NIRestartNoticeHost> {};

} // namespace

/// A view without the notice is any object that lacks the interface, so the frame stands in for it.
class HostUi::Frame : public NSingleBase<NIHostFrame> {
public:
    explicit Frame(bool showsRestartNotice) : m_bShowsRestartNotice(showsRestartNotice) {}

    IUnknown* GetCurrentView() override
    {
        if (m_bShowsRestartNotice)
            return NfxCreate<NoticeView>();
        return NComPtr<IUnknown>::Share(this).Detach();
    }

private:
    bool m_bShowsRestartNotice;
};

NIHostFrame* HostUi::GetCurrentFrame()
{
    return NfxCreate<Frame>(viewShowsRestartNotice);
}

bool Preferences::WriteString(const wchar_t* key, const wchar_t* value)
{
    return WritePrivateProfileStringW(m_strSection.c_str(), key, value, file.c_str());
}

} // namespace standin
