#include <norvane/gui/controls/web_data_source_factory.h>

#include <norvane/core/string_table.h>
#include <norvane/os/misc.h>

#include "base/no_throw.h"
#include "host/product_texts.h"
#include "os/file.h"
#include "os/known_folders.h"
#include "text/encoding.h"
#include "text/text_tools.h"

#include <shlobj.h>

using namespace norvane;

namespace {

constexpr wchar_t kShortcutExtension[] = L".url";
constexpr UINT kDroppedFileFlags = GMEM_SHARE | GMEM_ZEROINIT;
constexpr UINT kTextFlags = GMEM_SHARE | GMEM_MOVEABLE | GMEM_ZEROINIT;

/// Empty when Windows names no temporary folder.
std::wstring ShortcutFolder(std::wstring_view appName)
{
    std::wstring folder = UserTemporaryFolder();
    return folder.empty() ? folder : folder.append(appName).append(L"TemporaryFolder");
}

bool IsLeftOver(const FolderEntry& entry)
{
    return !entry.IsFolder() &&
           (ExtensionOf(entry.name).empty() || EndsWithIgnoringCase(entry.name, kShortcutExtension));
}

template <class Element>
std::string_view BytesOf(const Element* elements, size_t count)
{
    return {reinterpret_cast<const char*>(elements), count * sizeof(Element)};
}

/// A block with `header`, `text` and then `zeros` zero bytes, or null.
HGLOBAL MakeBlock(UINT flags, std::string_view header, std::string_view text, size_t zeros)
{
    UniqueHandle<HGLOBAL, GlobalFree> block(GlobalAlloc(flags, header.size() + text.size() + zeros));
    char* const bytes = block ? static_cast<char*>(GlobalLock(block.get())) : nullptr;
    if (!bytes)
        return nullptr;
    header.copy(bytes, header.size());
    text.copy(bytes + header.size(), text.size());
    GlobalUnlock(block.get());
    return block.release();
}

} // namespace

void NWebDataSourceFactory::SetUri(const wchar_t* uri)
{
    m_strUri = uri;
}

void NWebDataSourceFactory::SetTitle(const wchar_t* title)
{
    m_strTitle = title;
}

bool NWebDataSourceFactory::CreateDataSource(NIOleDataSource* source)
{
    if (!source || m_strUri.IsEmpty())
        return false;
    const NString shortcut = CreateTempShortcutFile(m_strTitle.IsEmpty() ? m_strUri : m_strTitle, m_strUri);
    if (shortcut.IsEmpty())
        return false;
    m_strTempFile = shortcut;

    source->Clear();
    source->SetData(CF_UNICODETEXT, CreateUriTextW(m_strUri), nullptr);
    source->SetData(CF_TEXT, CreateUriText(m_strUri), nullptr);
    source->SetData(CF_HDROP, CreateDropSourceData(shortcut), nullptr);
    return true;
}

void NWebDataSourceFactory::ClearTempShortcutFile()
{
    NoThrow([] {
        const std::wstring folder = ShortcutFolder(View(NfxLoadString(L"App.ini", L"AppName")));
        const auto entries = folder.empty() ? std::nullopt : ListFolder(folder);
        if (!entries)
            return;
        for (const FolderEntry& entry : *entries) {
            if (IsLeftOver(entry))
                DeleteFileW(entry.path.c_str());
        }
        RemoveDirectoryW(folder.c_str());
    });
}

NString NWebDataSourceFactory::CreateTempShortcutFile(const NString& title, const NString& address)
{
    return NoThrow([&] {
        const std::wstring folder = ShortcutFolder(ExpandAppPlaceholders(TranslateAppToken()));
        if (folder.empty())
            return NString();
        EnsureFolder(folder);

        const std::wstring name = std::wstring(View(title)) + kShortcutExtension;
        const NString path = JoinPath(folder, View(NMisc::MakeSurePrettyFileName(name.c_str(), L"-", L"_"))).c_str();
        return CreateInternetShortcutFile(path, address) ? path : NString();
    });
}

bool NWebDataSourceFactory::CreateInternetShortcutFile(const NString& path, const NString& address)
{
    return NMisc::CreateInternetShortcutFile(path.c_str(), address.c_str());
}

HGLOBAL NWebDataSourceFactory::CreateDropSourceData(const NString& path)
{
    const DROPFILES header = {.pFiles = sizeof(DROPFILES), .pt = {}, .fNC = FALSE, .fWide = TRUE};
    // One terminator ends the path, another the list.
    return MakeBlock(kDroppedFileFlags, BytesOf(&header, 1), BytesOf(path.c_str(), path.GetLength()),
                     2 * sizeof(wchar_t));
}

HGLOBAL NWebDataSourceFactory::CreateUriText(const NString& address)
{
    if (address.IsEmpty())
        return nullptr;
    return NoThrow([&] { return MakeBlock(kTextFlags, {}, Encode(View(address), CP_ACP), sizeof(char)); });
}

HGLOBAL NWebDataSourceFactory::CreateUriTextW(const NString& address)
{
    if (address.IsEmpty())
        return nullptr;
    return MakeBlock(kTextFlags, {}, BytesOf(address.c_str(), address.GetLength()), sizeof(wchar_t));
}

void NWebDataSourceFactory::DeleteTemp()
{
    if (m_strTempFile.IsEmpty())
        return;
    DeleteFileW(m_strTempFile.c_str());
    m_strTempFile = NString();
}
