#pragma once

#include <norvane/base/object.h>
#include <norvane/host/ole_data.h>
#include <norvane/text/string.h>

/// Offers one address for dragging: as text, and as an Internet shortcut in a temporary folder, so that a drop on a
/// shell folder leaves a shortcut named after the page. For the main thread.
class NORVANE_API NWebDataSourceFactory : public NObject {
public:
    void SetUri(const wchar_t* uri);
    /// Names the shortcut. Without a title, the address does.
    void SetTitle(const wchar_t* title);

    /// Replaces the content of `source`. False, with `source` untouched, when there is no address or the shortcut
    /// cannot be written. The shortcut outlives the drag and this object: see ClearTempShortcutFile().
    bool CreateDataSource(NIOleDataSource* source);

    /// Deletes the shortcuts that earlier drags left, and their folder when nothing else is in it.
    static void ClearTempShortcutFile();

protected:
    /// Answers the path, or the empty string on failure.
    NString CreateTempShortcutFile(const NString& title, const NString& address);
    bool CreateInternetShortcutFile(const NString& path, const NString& address);

    /// The blocks for CF_HDROP, CF_TEXT and CF_UNICODETEXT, which the caller owns. Null when memory runs out, and for
    /// an empty address.
    HGLOBAL CreateDropSourceData(const NString& path);
    HGLOBAL CreateUriText(const NString& address);
    HGLOBAL CreateUriTextW(const NString& address);

    /// Deletes the shortcut that the last CreateDataSource() wrote.
    void DeleteTemp();

private:
    NString m_strUri;
    NString m_strTitle;
    NString m_strTempFile;
};
