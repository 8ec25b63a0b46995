#include <norvane/gui/controls/web_data_object_analyzer.h>

#include <norvane/os/misc.h>

#include "base/no_throw.h"
#include "base/unique_handle.h"
#include "text/encoding.h"

#include <commdlg.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cstring>
#include <optional>

using namespace norvane;

// The blocks come from other programs, so nothing here trusts a count, an offset or a terminator: that rules out
// DragQueryFileW() too.

namespace {

constexpr size_t kDroppedPathSize = 2084;

std::optional<std::string> BytesOf(HGLOBAL block)
{
    const void* const bytes = block ? GlobalLock(block) : nullptr;
    if (!bytes)
        return std::nullopt;
    const ScopeExit unlock([block] { GlobalUnlock(block); });
    return std::string(static_cast<const char*>(bytes), GlobalSize(block));
}

std::optional<std::string> BytesOf(NIOleDataObject& object, CLIPFORMAT format)
{
    STGMEDIUM medium = {};
    if (!object.GetData(format, &medium, nullptr) || medium.tymed != TYMED_HGLOBAL)
        return std::nullopt;
    return BytesOf(medium.hGlobal);
}

/// Up to the terminator, or to the end when there is none.
std::wstring TextIn(std::string_view bytes, bool wide)
{
    if (!wide)
        return Decode(bytes.substr(0, bytes.find('\0')), CP_ACP);
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    bytes.copy(reinterpret_cast<char*>(text.data()), text.size() * sizeof(wchar_t));
    return text.c_str();
}

/// Empty when there is none.
std::wstring FirstDroppedPath(NIOleDataObject& object)
{
    const auto bytes = BytesOf(object, CF_HDROP);
    if (!bytes || bytes->size() < sizeof(DROPFILES))
        return {};
    DROPFILES header;
    std::memcpy(&header, bytes->data(), sizeof(header));
    if (header.pFiles < sizeof(header) || header.pFiles > bytes->size())
        return {};
    return TextIn(std::string_view(*bytes).substr(header.pFiles), header.fWide).substr(0, kDroppedPathSize - 1);
}

/// Empty when there is none.
std::wstring FirstDescribedName(NIOleDataObject& object)
{
    constexpr size_t kNameOffset = offsetof(FILEGROUPDESCRIPTORW, fgd) + offsetof(FILEDESCRIPTORW, cFileName);

    const auto format = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"FileGroupDescriptorW"));
    if (!object.IsDataAvailable(format, nullptr))
        return {};
    const UniqueHandle<HGLOBAL, GlobalFree> block(object.GetGlobalData(format, nullptr));
    const auto bytes = BytesOf(block.get());
    if (!bytes || bytes->size() < kNameOffset)
        return {};
    UINT count;
    std::memcpy(&count, bytes->data(), sizeof(count));
    if (count == 0)
        return {};
    return TextIn(std::string_view(*bytes).substr(kNameOffset, sizeof(FILEDESCRIPTORW::cFileName)), true);
}

NString FileTitle(const std::wstring& path)
{
    wchar_t title[kDroppedPathSize] = {};
    if (GetFileTitleW(path.c_str(), title, kDroppedPathSize) == 0)
        return title;
    // Windows refuses names with square brackets, which page titles often have.
    return PathFindFileNameW(path.c_str());
}

} // namespace

NWebDataObjectAnalyzer::NWebDataObjectAnalyzer(NIOleDataObject* object)
    : m_pObject(NComPtr<NIOleDataObject>::Share(object))
{}

NWebDataObjectAnalyzer::NWebDataObjectAnalyzer(const NWebDataObjectAnalyzer& other) = default;
NWebDataObjectAnalyzer& NWebDataObjectAnalyzer::operator=(const NWebDataObjectAnalyzer& other) = default;
NWebDataObjectAnalyzer::~NWebDataObjectAnalyzer() = default;

bool NWebDataObjectAnalyzer::GetName(NString& name)
{
    return m_pObject && NoThrow([&] {
               std::wstring path = FirstDescribedName(*m_pObject.Get());
               if (path.empty() && m_pObject->IsDataAvailable(CF_HDROP, nullptr))
                   path = FirstDroppedPath(*m_pObject.Get());
               if (path.empty())
                   return false;
               name = FileTitle(path);
               return true;
           });
}

bool NWebDataObjectAnalyzer::GetUri(NString& uri)
{
    return m_pObject && NoThrow([&] {
               if (m_pObject->IsDataAvailable(CF_HDROP, nullptr)) {
                   const NString path = FirstDroppedPath(*m_pObject.Get()).c_str();
                   if (path.IsEmpty())
                       return false;
                   const NString address = GetInternetShortcutUrl(path);
                   uri = address.IsEmpty() ? path : address;
                   return true;
               }

               const bool wide = m_pObject->IsDataAvailable(CF_UNICODETEXT, nullptr);
               if (!wide && !m_pObject->IsDataAvailable(CF_TEXT, nullptr))
                   return false;
               const auto bytes = BytesOf(*m_pObject.Get(), wide ? CF_UNICODETEXT : CF_TEXT);
               if (!bytes)
                   return false;
               uri = TextIn(*bytes, wide).c_str();
               return true;
           });
}

NString NWebDataObjectAnalyzer::GetInternetShortcutUrl(const NString& path)
{
    return NMisc::GetInternetShortcutUrl(path.c_str());
}
