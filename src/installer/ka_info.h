#pragma once

#include "installer/product_kind.h"

#include <functional>
#include <string>
#include <vector>

namespace norvane {

class InstallLog;

/// The section "Property" of a definition. What belongs to another kind keeps its default.
struct KaProperties {
    ProductKind kind = ProductKind::Other;
    /// Outside input, like all texts here: not fit to be a file name as it stands.
    std::wstring productName;
    int version = 0;
    std::wstring kaUri;
    int kpkSize = 0;
    std::wstring kpkUri;
    std::wstring author;
    std::wstring authorUri;
    int kaVersion = 0;
    std::wstring description;
    /// The level of the interface that the extension was made for.
    int spec = 0;
    std::wstring application;
    int leastHostBuild = 0;
    bool offSettingEnabled = false;
    bool preInstall = false;
    std::wstring iconFileName;
    std::wstring previewFileName;
    int toolBarButtonWidth = 0;
    int toolBarButtonHeight = 0;
};

/// Whether this is one of the maker's own plug-ins, at a level at which it cannot be switched.
bool IsFixedKnownPlugin(const KaProperties& properties);

/// One ".ka" file: what it says about its extension, and the work that it asks for. Used by one thread at a time.
/// Like all private parts of the installer it throws when memory runs out.
class NKaInfo {
public:
    /// Failures are told to `log`, which may be null and must live as long as it is set.
    explicit NKaInfo(InstallLog* log = nullptr) : m_pLog(log) {}

    /// False when the file is missing or unreadable. An object that is loaded stays as it is.
    bool Load(const std::wstring& path);

    /// Fetches the definition into `localFile` and loads it.
    bool DownloadKaFile(const std::wstring& address, const std::wstring& localFile);

    bool IsLoaded() const { return m_bLoaded; }
    const std::wstring& Path() const { return m_strPath; }
    const KaProperties& Properties() const { return m_oProperties; }

    /// What the file is called among the installed definitions.
    std::wstring InstalledFileName() const;

    /// Where the archive is fetched from, which for a plug-in is not where its "KpkUri" points.
    std::wstring GetKpkDownloadUri() const;

    int GetAddStyleCount() const { return static_cast<int>(m_vecStyleEntries.size()); }
    /// Null when there is no such entry.
    const wchar_t* GetAddStyle(int index) const;

    /// Whether all the values of "AddStyle" are in the lists of the active style.
    bool IsStyleApplied();
    /// Puts them in or takes them out. False when an entry is invalid or could not be written.
    bool ApplyStyles(bool add);

    /// Merges the "AddMenu" entries into the menus of `style`, up to the first one that fails.
    bool ApplyMenus(const std::wstring& style) const;

    /// Installs from the staged archive. The first step that fails ends the work; nothing is undone.
    bool InstallExtension() const;
    /// After InstallExtension() has failed: whether a step before put something of the extension's in place: a file, a
    /// folder that it made, a style value or menu command that it added, or a plug-in call that went through.
    bool HasPlacedSomething() const { return m_bPlaced; }
    /// Goes on past files and style values that cannot be removed, and past a step that no start could ever carry out
    /// (a plug-in module that is not there or lacks its export, an invalid menu entry, a host without the folders of
    /// menus), and then answers false. `neverReturned` is the line of a plug-in call that never returned at an earlier
    /// start, and so never would: that call is passed over too, without a line of its own. With `lastOfUnloadedTries`,
    /// the earlier tries all met a pre-uninstall module that did not load, and no start will try again: a module that
    /// does not load now either never will, and is passed over like one that is not there.
    bool UninstallExtension(const std::wstring& neverReturned = {}, bool lastOfUnloadedTries = false) const;
    /// After UninstallExtension(): whether a pre-uninstall module did not load.
    bool HasMetUnloadedModule() const { return m_bUnloaded; }
    /// After UninstallExtension() has failed: whether something that it did not remove may still be there, so that a
    /// later try has work to do. Not for a file that is absent or a path or style entry that no step could ever take.
    bool HasLeftSomething() const { return m_bLeftBehind; }
    /// Deletes the staged archive. The staged definition is deleted too with `discard`, and else becomes the installed
    /// one.
    bool FinishStaged(bool discard) const;
    /// The folders that InstallExtension() puts files into, and that its definition goes to.
    std::vector<std::wstring> PlacesOfFiles() const;

private:
    using Step = std::function<bool(const std::wstring& entry)>;

    /// The entries of a list section, read from the file now.
    std::vector<std::wstring> ReadList(const wchar_t* section) const;
    /// Runs `step` on the entries of a list section up to the first that fails, and logs `failure` with that one.
    bool RunList(const wchar_t* section, const Step& step, const wchar_t* failure) const;
    /// The same for a list that only a plug-in may have; for another kind its first entry is logged with `misplaced`.
    bool RunPluginList(const wchar_t* section, const Step& step, const wchar_t* misplaced,
                       const wchar_t* failure) const;
    /// Runs it on all entries, and logs each one that fails.
    bool RunWholeList(const wchar_t* section, const Step& step, const wchar_t* failure) const;
    /// Moves the `unpacked` entries of the archive into place.
    bool AddFiles(unsigned unpacked) const;
    bool AddMenus(const std::wstring& style) const;
    /// Answers `done`, and counts a step that went through as one that put something in place.
    bool Placed(bool done) const;
    /// Writes the line to the log and answers false.
    bool Fail(const wchar_t* format, std::wstring_view argument = {}) const;

    bool m_bLoaded = false;
    /// Empty until it is loaded.
    std::wstring m_strPath;
    KaProperties m_oProperties;
    /// Empty until the state is known.
    std::optional<bool> m_bStyleApplied;
    std::vector<std::wstring> m_vecStyleEntries;
    InstallLog* m_pLog;
    mutable bool m_bPlaced = false;
    mutable bool m_bLeftBehind = false;
    mutable bool m_bUnloaded = false;
};

} // namespace norvane
