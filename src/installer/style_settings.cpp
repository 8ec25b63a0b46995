#include "installer/style_settings.h"

#include "installer/file_route.h"
#include "installer/ini_file.h"
#include "installer/ka_info.h"
#include "installer/preference_files.h"
#include "installer/shared_edit.h"
#include "os/file.h"
#include "text/text_tools.h"

#include <algorithm>

namespace norvane {
namespace {

using StyleList = std::vector<std::wstring>;

constexpr size_t kValueSize = 1024;

std::wstring ListKey(const std::wstring& section, size_t index)
{
    return section + std::to_wstring(index + 1);
}

StyleList ReadStyleList(const std::wstring& file, const std::wstring& section)
{
    StyleList list;
    for (;;) {
        std::wstring value = ReadIniValue(file, section, ListKey(section, list.size()), kValueSize);
        if (value.empty())
            return list;
        list.push_back(std::move(value));
    }
}

auto SameAs(std::wstring_view value)
{
    return [value = IniValueAsRead(value)](const std::wstring& listed) { return EqualsIgnoringCase(listed, value); };
}

size_t InsertionIndex(const StyleList& list, const StyleEntry& entry)
{
    if (entry.position == Position::First)
        return 0;

    std::vector<size_t> named;
    for (const std::wstring& name : entry.names) {
        if (const auto found = std::ranges::find(list, name); found != list.end())
            named.push_back(found - list.begin());
    }
    if (named.empty())
        return list.size();
    return entry.position == Position::After ? std::ranges::max(named) + 1 : std::ranges::min(named);
}

bool IsKeyPastEnd(const std::wstring& key, const std::wstring& section, size_t count)
{
    if (!StartsWithIgnoringCase(key, section))
        return false;
    const std::wstring number = key.substr(section.size());
    return number.find_first_not_of(L"0123456789") == number.npos && wcstoul(number.c_str(), nullptr, 10) > count;
}

// Each value is written to its new key before its old key is reused, so a write that fails loses none of them.
bool WriteStyleList(const FileRoute& route, const std::wstring& file, const std::wstring& section,
                    const StyleList& before, const StyleList& after)
{
    std::vector<FileRoute::IniValue> changes;
    for (size_t index = 0; index < after.size(); ++index) {
        if (index >= before.size() || before[index] != after[index])
            changes.push_back({ListKey(section, index), after[index]});
    }
    if (after.size() > before.size())
        std::ranges::reverse(changes);

    // A key left beyond the end would join the list again as soon as that has grown up to it.
    for (const std::wstring& key : ReadIniKeys(file, section)) {
        if (IsKeyPastEnd(key, section, after.size()))
            changes.push_back({key, L""});
    }
    return route.WriteIni(file, section, changes);
}

// Such a section would not be found again in the file, and an empty value would end the list and hide its rest.
bool CanBeStored(const StyleEntry& entry)
{
    return !entry.section.empty() && entry.section.find_first_of(L"[]=;\r\n") == entry.section.npos &&
           !IniValueAsRead(entry.value).empty() && entry.value.find_first_of(L"\r\n") == entry.value.npos &&
           entry.value.size() < kValueSize;
}

} // namespace

std::optional<StyleEntry> ParseStyleEntry(std::wstring_view text)
{
    const std::vector<std::wstring> parts = Split(text, L'/');
    if (parts.size() != 2 && parts.size() != 3)
        return std::nullopt;
    const auto placement = parts.size() == 3 ? ParsePlacement(parts[2]) : Placement();
    if (!placement)
        return std::nullopt;

    StyleEntry entry{parts[0], parts[1], placement->position, {}};
    if (!placement->argument.empty())
        entry.names = Split(placement->argument, L',');
    if (!CanBeStored(entry))
        return std::nullopt;
    return entry;
}

bool AddStyleValue(const StyleEntry& entry, bool* added)
{
    const FileRoute route;
    const auto file = PluginsIniPath();
    if (!route || !file || IsIniUnreadable(*file))
        return false;

    const SharedFileEdit edit;
    const StyleList before = ReadStyleList(*file, entry.section);
    if (std::ranges::any_of(before, SameAs(entry.value)))
        return true;

    StyleList after = before;
    after.insert(after.begin() + InsertionIndex(before, entry), entry.value);
    if (!WriteStyleList(route, *file, entry.section, before, after))
        return false;
    if (added)
        *added = true;
    return true;
}

bool RemoveStyleValue(const std::wstring& section, const std::wstring& value)
{
    const FileRoute route;
    const auto file = PluginsIniPath();
    if (!route || !file || IsIniUnreadable(*file))
        return false;

    const SharedFileEdit edit;
    const StyleList before = ReadStyleList(*file, section);
    StyleList after = before;
    std::erase_if(after, SameAs(value));
    return WriteStyleList(route, *file, section, before, after);
}

bool AddStyleEntry(const std::wstring& entry, bool* added)
{
    const auto parsed = ParseStyleEntry(entry);
    return parsed && AddStyleValue(*parsed, added);
}

bool RemoveStyleEntry(const std::wstring& entry)
{
    const auto parsed = ParseStyleEntry(entry);
    return parsed && RemoveStyleValue(parsed->section, parsed->value);
}

bool NKaInfo::IsStyleApplied()
{
    if (m_bStyleApplied)
        return *m_bStyleApplied;

    auto file = PluginsIniPath();
    if (!file || !FileExists(*file))
        file = CurrentStyleFilePath();
    const auto isListed = [&](const std::wstring& text) {
        const auto entry = ParseStyleEntry(text);
        return entry && std::ranges::any_of(ReadStyleList(*file, entry->section), SameAs(entry->value));
    };
    if (!file || !std::ranges::all_of(m_vecStyleEntries, isListed))
        return false;
    m_bStyleApplied = true;
    return true;
}

bool NKaInfo::ApplyStyles(bool add)
{
    const FileRoute route;
    if (!route || !m_bLoaded || !EnsurePluginsIni())
        return false;

    bool done = true;
    for (const std::wstring& entry : m_vecStyleEntries)
        done &= add ? AddStyleEntry(entry) : RemoveStyleEntry(entry);
    m_bStyleApplied = done ? std::optional(add) : std::nullopt;
    return done;
}

} // namespace norvane
