#include "installer/work_record.h"

#include "base/lock.h"
#include "base/no_throw.h"
#include "formats/ini_encoding.h"
#include "installer/ini_file.h"
#include "installer/install_log.h"
#include "installer/shared_edit.h"
#include "os/file.h"
#include "text/encoding.h"
#include "text/text_tools.h"

#include <algorithm>
#include <vector>

namespace norvane {
namespace {

constexpr wchar_t kFailedStarts[] = L"Failed Starts";
constexpr wchar_t kUnloadedStarts[] = L"Unloaded Modules";
constexpr wchar_t kInstalledBefore[] = L"Installed Before";
constexpr wchar_t kUnfinishedCalls[] = L"Unfinished Calls";
constexpr wchar_t kRestagings[] = L"Restagings Under Way";
constexpr std::wstring_view kBlanks = L" \t";
// No file name holds it.
constexpr wchar_t kNameSeparator = L'|';

// Downloads and updates stage on threads of their own, and each change reads the whole record and writes it anew.
CriticalSection s_csRecord;

struct Entry {
    std::wstring key;
    std::wstring value;
};

struct Section {
    std::wstring name;
    std::vector<Entry> entries;
};

/// The record as it lies on the disk, in its order.
using Record = std::vector<Section>;

std::wstring RecordPath()
{
    return BesideInstallLogs(L"KavalonState.ini");
}

/// The long form of a path, as far as it exists.
std::wstring LongPath(const std::wstring& path)
{
    wchar_t spelled[MAX_PATH];
    const DWORD length = GetLongPathNameW(path.c_str(), spelled, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        return spelled;
    const std::wstring_view folder = FolderOf(path);
    return folder.empty() || folder.size() == path.size() ? path
                                                          : JoinPath(LongPath(std::wstring(folder)), FileNameOf(path));
}

/// How the record names a staged file: by the folder of its kind and its long name. The record lies in the data
/// folder of its installation, so that is all that tells it from the others, whichever spelling of the installation's
/// path a host was started through. Full paths that earlier builds wrote come to the same.
std::wstring RecordKey(std::wstring_view path)
{
    const std::wstring full = LongPath(FullPath(std::wstring(path)));
    const std::wstring_view folder = FolderOf(full);
    const std::wstring_view kind = FileNameOf(folder);
    return kind.empty() ? full : JoinPath(kind, FileNameOf(full));
}

/// Earlier builds wrote the record through the profile functions, in UTF-16 after a byte-order mark. Without one those
/// read the ANSI code page.
std::wstring DecodeRecord(std::string_view bytes)
{
    return MarkedEncoding(bytes) ? DecodeIniFile(bytes) : Decode(bytes, CP_ACP);
}

/// A key is a path, which may hold '=': such a key is written in double quotes, which no path can hold.
void ParseEntry(std::wstring_view line, std::vector<Entry>& entries)
{
    std::wstring_view key;
    size_t equals = line.find(L'=');
    if (const size_t close = line.find(L'"', 1); line.starts_with(L'"') && close != line.npos) {
        key = line.substr(1, close - 1);
        equals = line.find_first_not_of(kBlanks, close + 1);
        if (equals != line.npos && line[equals] != L'=')
            equals = line.npos;
    } else if (equals != line.npos) {
        key = Trimmed(line.substr(0, equals), kBlanks);
    }
    if (equals != line.npos && !key.empty())
        entries.push_back({std::wstring(key), std::wstring(IniValueAsRead(line.substr(equals + 1)))});
}

/// Read as the profile functions read it: blanks around names and values do not count, nor one pair of quotes around
/// a value.
Record ParseRecord(std::wstring_view text)
{
    Record record;
    for (const std::wstring& raw : Split(text, L'\n')) {
        const std::wstring_view line = Trimmed(raw, L" \t\r");
        if (line.starts_with(L'[')) {
            const size_t end = line.find(L']');
            record.push_back({std::wstring(Trimmed(line.substr(1, end - 1), kBlanks)), {}});
        } else if (!line.empty() && !line.starts_with(L';') && !record.empty()) {
            ParseEntry(line, record.back().entries);
        }
    }
    return record;
}

/// Nothing when the record is there but cannot be read: it must not be written over then.
std::optional<Record> LoadRecord()
{
    const std::wstring file = RecordPath();
    if (file.empty() || !PathExists(file))
        return Record();
    const std::optional<std::string> bytes = ReadWholeFile(file);
    return bytes ? std::optional(ParseRecord(DecodeRecord(*bytes))) : std::nullopt;
}

bool IsEmpty(const Record& record)
{
    return std::ranges::all_of(record, [](const Section& section) { return section.entries.empty(); });
}

/// Whether the entry reads back as it is.
bool CanBeWritten(const std::wstring& key, const std::wstring& value)
{
    const auto breaksLine = [](std::wstring_view text) { return text.find_first_of(L"\r\n") != text.npos; };
    return !key.empty() && key.find(L'"') == key.npos && Trimmed(key, kBlanks) == key && !breaksLine(key) &&
           !breaksLine(value) && IniValueAsRead(value) == value;
}

std::wstring KeyText(const std::wstring& key)
{
    const bool plain = key.find(L'=') == key.npos && !key.starts_with(L'[') && !key.starts_with(L';');
    return plain ? key : L'"' + key + L'"';
}

/// The record is there only while it says something, and is always replaced whole: a process that is killed while it
/// writes leaves the old one.
bool StoreRecord(const Record& record)
{
    const std::wstring file = RecordPath();
    if (IsEmpty(record))
        return file.empty() || ForceDeleteFile(file);

    std::wstring text;
    for (const Section& section : record) {
        if (section.entries.empty())
            continue;
        text += L'[' + section.name + L"]\r\n";
        for (const Entry& entry : section.entries)
            text += KeyText(entry.key) + L'=' + entry.value + L"\r\n";
    }
    const std::optional<std::string> bytes = EncodeIniFile(text, IniEncoding::Utf16);
    return !file.empty() && bytes && ReplaceWholeFile(file, *bytes);
}

Section* FindSection(Record& record, const wchar_t* name)
{
    const auto found =
        std::ranges::find_if(record, [&](const Section& section) { return EqualsIgnoringCase(section.name, name); });
    return found == record.end() ? nullptr : &*found;
}

bool IsEntryOf(const Entry& entry, const std::wstring& key)
{
    return PathEquals(RecordKey(entry.key), key);
}

std::wstring Read(const wchar_t* sectionName, const std::wstring& staged)
{
    const ScopedLock lock(s_csRecord);
    Record record = LoadRecord().value_or(Record());
    const std::wstring key = RecordKey(staged);
    if (Section* const section = FindSection(record, sectionName)) {
        const auto entry = std::ranges::find_if(section->entries, [&](const Entry& e) { return IsEntryOf(e, key); });
        if (entry != section->entries.end())
            return entry->value;
    }
    return L"";
}

/// A value for the entry of a staged file in one section; none forgets the entry.
struct Change {
    const wchar_t* section;
    std::optional<std::wstring> value;
};

/// Makes all the changes in one write. Answers whether the record holds what they say afterwards; a record that they
/// leave as it was is not written.
bool Apply(const std::wstring& staged, const std::vector<Change>& changes)
{
    const ScopedLock lock(s_csRecord);
    // Every host of the installation writes the record: a start, and the downloads of the hosts that run.
    const SharedFileEdit edit;
    std::optional<Record> record = LoadRecord();
    if (!record)
        return false;
    const std::wstring key = RecordKey(staged);
    bool changed = false;
    for (const auto& [name, value] : changes) {
        Section* section = FindSection(*record, name);
        if (value && !CanBeWritten(key, *value))
            return false;
        if (!section && value)
            section = &record->emplace_back(Section{name, {}});
        if (!section)
            continue;
        changed |= std::erase_if(section->entries, [&](const Entry& entry) { return IsEntryOf(entry, key); }) != 0;
        if (value) {
            section->entries.push_back({key, *value});
            changed = true;
        }
    }
    return !changed || StoreRecord(*record);
}

bool Forget(const std::vector<const wchar_t*>& sectionNames, const std::wstring& staged)
{
    std::vector<Change> changes;
    for (const wchar_t* const name : sectionNames)
        changes.push_back({name, std::nullopt});
    return Apply(staged, changes);
}

std::vector<std::wstring> SplitNames(std::wstring_view text)
{
    std::vector<std::wstring> names = Split(text, kNameSeparator);
    std::erase(names, L"");
    return names;
}

/// Between separators, so that no blank at either end is lost.
std::wstring JoinNames(const std::vector<std::wstring>& names)
{
    std::wstring text(1, kNameSeparator);
    for (const std::wstring& name : names)
        text += name + kNameSeparator;
    return text;
}

/// The value of a count, which 0 forgets.
std::optional<std::wstring> CountValue(int count)
{
    return count != 0 ? std::optional(std::to_wstring(count)) : std::nullopt;
}

/// The names of a re-staging between separators, an empty one included, in the order of the structure.
std::wstring RestagingValue(const Restaging& restaging)
{
    return JoinNames({restaging.archive, restaging.formerDefinition, restaging.formerArchive, restaging.newDefinition,
                      restaging.newArchive});
}

std::optional<Restaging> ParseRestaging(std::wstring definition, std::wstring_view value)
{
    // Empty first and last parts, outside the separators.
    constexpr size_t kParts = 7;
    const std::vector<std::wstring> parts = Split(value, kNameSeparator);
    if (parts.size() != kParts || parts[1].empty() || parts[4].empty() || parts[5].empty())
        return std::nullopt;
    return Restaging{std::move(definition), parts[1], parts[2], parts[3], parts[4], parts[5]};
}

} // namespace

bool KeepRestaging(const std::wstring& folder, const Restaging& restaging)
{
    return NoThrow([&] {
        return Apply(JoinPath(folder, restaging.definition), {{kRestagings, RestagingValue(restaging)}});
    });
}

bool ForgetRestaging(const std::wstring& staged)
{
    return NoThrow([&] { return Forget({kRestagings}, staged); });
}

std::vector<Restaging> RestagingsIn(const std::wstring& folder)
{
    return NoThrow(std::vector<Restaging>(), [&] {
        const ScopedLock lock(s_csRecord);
        std::vector<Restaging> found;
        Record record = LoadRecord().value_or(Record());
        if (Section* const section = FindSection(record, kRestagings)) {
            for (const Entry& entry : section->entries) {
                std::wstring name(FileNameOf(entry.key));
                if (!IsEntryOf(entry, RecordKey(JoinPath(folder, name))))
                    continue;
                if (auto restaging = ParseRestaging(std::move(name), entry.value))
                    found.push_back(std::move(*restaging));
            }
        }
        return found;
    });
}

int FailedStarts(const std::wstring& staged)
{
    return NoThrow(0, [&] { return _wtoi(Read(kFailedStarts, staged).c_str()); });
}

bool KeepFailedStarts(const std::wstring& staged, int count)
{
    return NoThrow([&] { return Apply(staged, {{kFailedStarts, CountValue(count)}}); });
}

RemovalTries TriesOf(const std::wstring& request)
{
    return NoThrow(RemovalTries(), [&] {
        return RemovalTries{FailedStarts(request), _wtoi(Read(kUnloadedStarts, request).c_str()),
                            SplitNames(Read(kInstalledBefore, request))};
    });
}

bool KeepTries(const std::wstring& request, const RemovalTries& tries)
{
    return NoThrow([&] {
        if (tries.failedStarts == 0)
            return Forget({kFailedStarts, kUnloadedStarts, kInstalledBefore}, request);
        const bool listed = !tries.installedBefore.empty();
        return Apply(request,
                     {{kFailedStarts, CountValue(tries.failedStarts)},
                      {kUnloadedStarts, CountValue(tries.unloadedStarts)},
                      {kInstalledBefore, listed ? std::optional(JoinNames(tries.installedBefore)) : std::nullopt}});
    });
}

bool ForgetStagedFile(const std::wstring& staged)
{
    return NoThrow([&] {
        return Forget({kFailedStarts, kUnloadedStarts, kInstalledBefore, kUnfinishedCalls}, staged);
    });
}

// A mark that cannot be written does not keep a plug-in from its call.
CallUnderWay::CallUnderWay(std::wstring staged, const std::wstring& failure) : m_strStaged(std::move(staged))
{
    NoThrow([&] { Apply(m_strStaged, {{kUnfinishedCalls, failure}}); });
}

CallUnderWay::~CallUnderWay()
{
    NoThrow([this] { Forget({kUnfinishedCalls}, m_strStaged); });
}

std::optional<std::wstring> TakeUnfinishedCall(const std::wstring& staged)
{
    return NoThrow(std::optional<std::wstring>(), [&]() -> std::optional<std::wstring> {
        std::wstring line = Read(kUnfinishedCalls, staged);
        if (line.empty())
            return std::nullopt;
        Forget({kUnfinishedCalls}, staged);
        return line;
    });
}

} // namespace norvane
