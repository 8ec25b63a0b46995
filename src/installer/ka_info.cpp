#include "installer/ka_info.h"

#include <norvane/gui/window/wait_cursor.h>
#include <norvane/net/http_connection.h>

#include "installer/addresses.h"
#include "installer/fetch.h"
#include "installer/ini_file.h"
#include "installer/install_log.h"
#include "installer/known_plugins.h"
#include "os/file.h"
#include "text/text_tools.h"

namespace norvane {
namespace {

constexpr size_t kValueSize = 10240;
/// From this level on, the maker's own plug-ins can be switched like any other.
constexpr int kSwitchableSpec = 101;

const struct {
    const wchar_t* name;
    ProductKind kind;
} kKinds[] = {{L"Plugin", ProductKind::Plugin}, {L"Skin", ProductKind::Skin}, {L"Style", ProductKind::Style}};

ProductKind KindNamed(std::wstring_view text)
{
    for (const auto& [name, kind] : kKinds) {
        if (EqualsIgnoringCase(text, name))
            return kind;
    }
    return ProductKind::Other;
}

KaProperties ReadProperties(const std::wstring& file)
{
    const auto text = [&](const wchar_t* key) { return ReadIniValue(file, L"Property", key, kValueSize); };
    const auto number = [&](const wchar_t* key) { return _wtoi(text(key).c_str()); };
    const auto flag = [&](const wchar_t* key) { return EqualsIgnoringCase(text(key), L"True"); };

    KaProperties properties;
    properties.kind = KindNamed(text(L"ProductKind"));
    properties.productName = text(L"ProductName");
    properties.version = number(L"Version");
    properties.kaUri = text(L"KaUri");
    properties.kpkUri = text(L"KpkUri");
    properties.kpkSize = number(L"KpkSize");
    properties.author = text(L"Author");
    properties.authorUri = text(L"AuthorUri");
    properties.kaVersion = number(L"KaVersion");
    properties.description = text(L"Description");
    properties.iconFileName = text(L"IconFileName");
    properties.spec = number(L"Spec");
    properties.application = text(L"Application");
    properties.leastHostBuild = number(L"BrisvelVersion");

    if (properties.kind != ProductKind::Other)
        properties.preInstall = flag(L"PreInstall");
    if (properties.kind == ProductKind::Plugin)
        properties.offSettingEnabled = flag(L"OffSettingEnabled") && !IsFixedKnownPlugin(properties);
    if (properties.kind == ProductKind::Skin) {
        properties.previewFileName = text(L"PreviewFileName");
        properties.toolBarButtonWidth = number(L"ToolBarButtonWidth");
        properties.toolBarButtonHeight = number(L"ToolBarButtonHeight");
    }
    return properties;
}

std::wstring ListKey(size_t index)
{
    wchar_t key[16];
    wsprintfW(key, L"%05d", index);
    return key;
}

std::optional<std::string_view> FetchPastCaches(NHttpConnection& connection, const std::wstring& address)
{
    const NWaitCursor waitCursor;
    SYSTEMTIME now;
    GetLocalTime(&now);
    return Fetch(connection, WithCacheDefeatingQuery(address, now));
}

} // namespace

bool IsFixedKnownPlugin(const KaProperties& properties)
{
    return properties.spec != kSwitchableSpec && IsKnownPluginName(properties.productName);
}

bool NKaInfo::Load(const std::wstring& path)
{
    if (!FileExists(path))
        return false;
    if (m_bLoaded)
        return true;
    if (IsIniUnreadable(path))
        return false;

    m_strPath = path;
    m_oProperties = ReadProperties(path);
    if (m_oProperties.kind == ProductKind::Plugin)
        m_vecStyleEntries = ReadList(L"AddStyle");
    m_bLoaded = true;
    return true;
}

bool NKaInfo::DownloadKaFile(const std::wstring& address, const std::wstring& localFile)
{
    if (ClassifyKaUri(address) == NPK_INVALID)
        return Fail(L"Kpk Url Not Valid: %s", address);

    NHttpConnection connection;
    const auto body = FetchPastCaches(connection, address);
    if (!body)
        return Fail(L"Connection Error: %s", address);

    UniqueFile file = OpenForWriting(localFile);
    if (!file)
        return Fail(L"Open File Error: %s", localFile);
    const bool written = WriteBytes(file.get(), *body);
    file.reset();
    if (written)
        return Load(localFile);
    DeleteFileW(localFile.c_str());
    return Fail(L"Write File Error: %s", localFile);
}

std::wstring NKaInfo::InstalledFileName() const
{
    // Without its definition the extension could never be removed, so a useless address leaves it the name it has.
    return GetUrlFileName(m_oProperties.kaUri).value_or(std::wstring(FileNameOf(m_strPath)));
}

std::wstring NKaInfo::GetKpkDownloadUri() const
{
    const std::wstring& address = m_oProperties.kpkUri;
    if (m_oProperties.kind != ProductKind::Plugin)
        return address;

    const size_t slash = address.rfind(L'/');
    return address.substr(0, slash) + L"/unicode/" + (slash == address.npos ? L"" : address.substr(slash + 1));
}

const wchar_t* NKaInfo::GetAddStyle(int index) const
{
    return index >= 0 && index < GetAddStyleCount() ? m_vecStyleEntries[index].c_str() : nullptr;
}

std::vector<std::wstring> NKaInfo::ReadList(const wchar_t* section) const
{
    std::vector<std::wstring> entries;
    for (;;) {
        std::wstring entry = ReadIniValue(m_strPath, section, ListKey(entries.size()), kValueSize);
        if (entry.empty())
            return entries;
        entries.push_back(std::move(entry));
    }
}

bool NKaInfo::Fail(const wchar_t* format, std::wstring_view argument) const
{
    WriteInstallLogLine(m_pLog, format, {argument});
    return false;
}

} // namespace norvane
