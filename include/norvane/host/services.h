#pragma once

#include <norvane/base/guid.h>

#include <oaidl.h>

// The host's services other than those that draw. NIClient::QueryService() hands them out; any may be absent.

struct NIStatusBarItemData4;

namespace HostOption {
enum : unsigned {
    /// Whether popup menus show icons.
    PopupMenuIcons = 5,
    /// The language id chosen in the host, or 0.
    Language = 12,
};
}

struct NIOptionService : IDispatch {
    static constexpr GUID kIid = NfxGuid("EDA235CD-B35A-4883-B893-9D56DA7C399B");

    /// The value of a HostOption.
    virtual unsigned GetOption(unsigned option) = 0;
};

struct NIMainThreadService : IDispatch {
    static constexpr GUID kIid = NfxGuid("AD5E09D5-75EF-4DF2-AD57-0FCA58B8E3CF");

    /// Calls `function` on the main thread, before returning or later.
    virtual HRESULT Run(void (*function)(void*), void* argument) = 0;
};

/// The panes that plug-ins have added to the status bar.
struct NIStatusBarService : IDispatch {
    static constexpr GUID kIid = NfxGuid("C9BA3DE5-DCCE-4EF1-A61F-532ED7A21CE4");

    virtual int GetPaneCount() = 0;
    /// With a reference for the caller, or null.
    virtual NIStatusBarItemData4* GetPane(int index) = 0;
};

/// One browser window.
struct NIHostFrame : IDispatch {
    static constexpr GUID kIid = NfxGuid("8A6F1D93-52C7-4B0E-A3D8-1F94C60B7E25");

    /// With a reference for the caller, or null.
    virtual IUnknown* GetCurrentView() = 0;
};

struct NIHostUiService : IDispatch {
    static constexpr GUID kIid = NfxGuid("B4277955-39B5-48D4-9FED-B998183BC3AC");

    /// With a reference for the caller, or null.
    virtual NIHostFrame* GetCurrentFrame() = 0;
};

/// A view that answers this interface shows the installer's restart notice itself.
struct NIRestartNoticeHost : IDispatch {
    static constexpr GUID kIid = NfxGuid("BF0B0782-E48C-49C1-BC5C-9AD9CC9FF33C");
};

struct NIPreferenceService : IDispatch {
    static constexpr GUID kIid = NfxGuid("BAF645ED-55AD-4658-B0CC-AD4E86334293");

    virtual void SetSection(const wchar_t* section) = 0;
    virtual bool WriteString(const wchar_t* key, const wchar_t* value) = 0;
};
