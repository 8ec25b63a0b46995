#include <norvane/formats/ini_profile.h>

#include "base/no_throw.h"
#include "formats/file_cache.h"
#include "formats/ini_encoding.h"
#include "os/file.h"
#include "text/encoding.h"
#include "text/text_tools.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

using namespace norvane;

namespace {

constexpr size_t kLongestName = 255;
constexpr std::wstring_view kBlanks = L" \t";
constexpr std::wstring_view kLineEnd = L"\r\n";

/// A zero ends a line too, so that the keys behind a damaged stretch are kept.
bool EndsLine(wchar_t c)
{
    return c == L'\r' || c == L'\n' || c == L'\0';
}

bool HoldsLineBreak(const wchar_t* text)
{
    return std::ranges::any_of(View(text), EndsLine);
}

bool IsBlank(const wchar_t* name)
{
    return Trimmed(View(name), kBlanks).empty();
}

/// Names are stored without their outer blanks, and looked up as they are given: one with blanks at either end would
/// be stored as another name, beside the one that it names, and found neither by itself nor in its place.
bool IsStoredAsGiven(std::wstring_view name)
{
    return Trimmed(name, kBlanks).size() == name.size();
}

/// Read back from the file, what follows a line break would be other keys, and a key that holds '=' another key with
/// another value; a name longer than a file's names are kept would be found no more. One that begins with '#' or '['
/// is written after a blank, and comes back.
bool ComesBackAsWritten(const wchar_t* key)
{
    const std::wstring_view name = View(key);
    return IsStoredAsGiven(name) && !HoldsLineBreak(key) && name.size() <= kLongestName && name.find(L'=') == name.npos;
}

/// The header of such a section would come back as none, as other keys, or as another section. The empty name is
/// the first section's, which has no header.
bool IsWritableSection(const wchar_t* section)
{
    const std::wstring_view name = View(section);
    return section && IsStoredAsGiven(name) && !HoldsLineBreak(section) && name.size() <= kLongestName;
}

std::wstring StoredName(const wchar_t* name)
{
    return std::wstring(Trimmed(Trimmed(name, kBlanks).substr(0, kLongestName), kBlanks));
}

std::wstring_view Unquoted(std::wstring_view value)
{
    value = Trimmed(value, kBlanks);
    if (value.starts_with(L'"'))
        value.remove_prefix(1);
    if (value.ends_with(L'"'))
        value.remove_suffix(1);
    return value;
}

/// Every document begins with the section that has no name, for the lines before the first header.
template <class Section>
bool EnsureFirstSection(std::vector<Section>& sections)
{
    return NoThrow([&] {
        if (sections.empty())
            sections.emplace_back();
        return true;
    });
}

template <class Record>
int IndexOf(const std::vector<Record>& records, std::wstring_view name, unsigned hash)
{
    const auto found = std::ranges::find_if(
        records, [&](const Record& record) { return record.hash == hash && EqualsIgnoringCase(record.name, name); });
    return found == records.end() ? -1 : found - records.begin();
}

} // namespace

NIniProfile::NIniProfile()
{
    NFileCache::Open();
}

NIniProfile::NIniProfile(const NIniProfile& other)
{
    *this = other;
}

NIniProfile& NIniProfile::operator=(const NIniProfile& other)
{
    m_vecSections = NoThrow([&] { return other.m_vecSections; });
    m_bIgnoreCache = other.m_bIgnoreCache;
    return *this;
}

NIniProfile::~NIniProfile()
{
    if (!m_bIgnoreCache)
        NFileCache::Save();
}

int NIniProfile::Initialize(const wchar_t* file, int)
{
    const bool loaded = NoThrow([&] {
        std::wstring text;
        return NFileCache::Read(file, ReadUncachedFile, m_bIgnoreCache, text) && Parse(text);
    });
    if (!loaded)
        Free();
    return loaded;
}

long NIniProfile::GetString(const wchar_t* section, const wchar_t* key, const wchar_t* fallback, wchar_t* buffer,
                            long size, const wchar_t*) const
{
    const _KEY* const found = Find(section, key);
    return CopyCut(found ? Unquoted(found->value) : View(fallback), buffer, std::max(size, 0L));
}

int NIniProfile::GetInt(const wchar_t* section, const wchar_t* key, int fallback, const wchar_t*) const
{
    // The conversion stops by itself at a closing quote.
    const _KEY* const found = Find(section, key);
    return found ? _wtoi(Unquoted(found->value).data()) : fallback;
}

int NIniProfile::WriteString(const wchar_t* section, const wchar_t* key, const wchar_t* value, const wchar_t* file)
{
    if (View(value).empty())
        return WriteData(section, key, L"", file);
    return NoThrow([&] { return WriteData(section, key, (L'"' + std::wstring(value) + L'"').c_str(), file); });
}

int NIniProfile::WriteInt(const wchar_t* section, const wchar_t* key, int value, const wchar_t* file)
{
    return NoThrow([&] { return WriteData(section, key, std::to_wstring(value).c_str(), file); });
}

int NIniProfile::Flush(const wchar_t* file) const
{
    return NoThrow([&] {
        std::wstring text;
        for (const _SECTION& section : m_vecSections) {
            if (section.keys.empty())
                continue;
            if (&section != &m_vecSections.front())
                text.append(L"[").append(section.name).append(L"]").append(kLineEnd);
            for (const _KEY& key : section.keys) {
                // At the start of its line such a key would come back as a header, which takes the keys after it
                // along, or as a comment.
                if (!key.isComment && (key.name.starts_with(L'[') || key.name.starts_with(L'#')))
                    text += L' ';
                if (!key.name.empty())
                    text.append(key.name).append(key.isComment ? L"" : L"=").append(key.value).append(kLineEnd);
            }
            text += kLineEnd;
        }
        // A file keeps its encoding, since others who write it keep to it too. Where the ANSI code page cannot hold the
        // new text, the file becomes UTF-16, which the Windows profile functions read as well; unless it holds bytes
        // that make no character of the code page, which UTF-16 cannot keep: then it is left as it is.
        const auto encoding = EncodingOfIniFile(WholeCopyOf(file));
        if (encoding == IniEncoding::Utf8)
            return WriteUtf8File(file, text);
        auto bytes = encoding ? EncodeIniFile(text, *encoding) : std::nullopt;
        if (!bytes && encoding == IniEncoding::Ansi && !HoldsStrayBytes(text))
            bytes = EncodeIniFile(text, IniEncoding::Utf16);
        return bytes && ReplaceWholeFile(file, *bytes);
    });
}

void NIniProfile::Free()
{
    m_vecSections = std::vector<_SECTION>();
}

void NIniProfile::IgnoreCache()
{
    m_bIgnoreCache = true;
}

void NIniProfile::Trim(wchar_t* text)
{
    CopyCut(Trimmed(View(text), kBlanks), text, View(text).size() + 1);
}

unsigned NIniProfile::str2hash(const wchar_t* name)
{
    unsigned hash = 0;
    for (const wchar_t c : View(name))
        hash = ToLowerAscii(c) + 2 * hash;
    return hash;
}

wchar_t* NIniProfile::StrCpyW(wchar_t* target, const wchar_t* source)
{
    return source ? target + CopyCut(source, target, View(source).size() + 1) : target;
}

bool NIniProfile::ReadUncachedFile(const wchar_t* file, std::wstring& text)
{
    text = NoThrow([&] { return DecodeIniFile(ReadWholeFile(WholeCopyOf(file)).value_or("")); });
    return !text.empty();
}

bool NIniProfile::WriteUtf8File(const wchar_t* file, const std::wstring& text)
{
    return NoThrow([&] {
        const auto bytes = EncodeIniFile(text, IniEncoding::Utf8);
        return bytes && ReplaceWholeFile(file, *bytes);
    });
}

bool NIniProfile::AddSection(const wchar_t* name)
{
    return !View(name).empty() && EnsureFirstSection(m_vecSections) && NoThrow([&] {
        std::wstring stored = StoredName(name);
        const unsigned hash = str2hash(stored.c_str());
        m_vecSections.push_back({std::move(stored), hash, {}});
        return true;
    });
}

bool NIniProfile::AddKey(_SECTION& section, const wchar_t* name, const wchar_t* value, bool isComment)
{
    return !IsBlank(name) && NoThrow([&] {
        std::wstring stored = StoredName(name);
        const unsigned hash = isComment ? 0 : str2hash(stored.c_str());
        section.keys.push_back({std::move(stored), hash, std::wstring(View(value)), isComment});
        return true;
    });
}

int NIniProfile::FindSection(const wchar_t* name) const
{
    // The empty name finds the first section, which comes before any header of blanks, whose name is empty too.
    return name ? IndexOf(m_vecSections, View(name), str2hash(name)) : -1;
}

int NIniProfile::FindKey(const _SECTION& section, const wchar_t* name)
{
    // A deleted key has lost its name.
    return View(name).empty() ? -1 : IndexOf(section.keys, View(name), str2hash(name));
}

int NIniProfile::WriteData(const wchar_t* section, const wchar_t* key, const wchar_t* value, const wchar_t*)
{
    if (!IsWritableSection(section) || !ComesBackAsWritten(key) || HoldsLineBreak(value) ||
        !EnsureFirstSection(m_vecSections))
        return 0;

    const int sectionIndex = FindSection(section);
    if (sectionIndex < 0 && !AddSection(section))
        return 0;
    _SECTION& target = sectionIndex < 0 ? m_vecSections.back() : m_vecSections[sectionIndex];
    if (!key) {
        target.keys.clear();
        return 1;
    }

    const int keyIndex = FindKey(target, key);
    if (keyIndex < 0)
        return !value || AddKey(target, key, value, false);
    return NoThrow([&] {
        if (value)
            target.keys[keyIndex].value = value;
        else
            target.keys[keyIndex] = {};
        return 1;
    });
}

const NIniProfile::_KEY* NIniProfile::Find(const wchar_t* section, const wchar_t* key) const
{
    const int sectionIndex = FindSection(section);
    const int keyIndex = sectionIndex < 0 ? -1 : FindKey(m_vecSections[sectionIndex], key);
    return keyIndex < 0 ? nullptr : &m_vecSections[sectionIndex].keys[keyIndex];
}

namespace {

// Lambdas, which the compiler puts inline where it would call a function through a pointer for every character.
constexpr auto kEndsLine = [](wchar_t c) { return EndsLine(c); };
constexpr auto kIsBlank = [](wchar_t c) { return c == L' ' || c == L'\t'; };

/// The keys that the lines from `text` up to the next header give: the lines that begin with no '[' and have a name.
/// A line that begins with '[' but is no header ends the count early.
size_t CountKeysBeforeHeader(const wchar_t* text, const wchar_t* textEnd)
{
    size_t count = 0;
    for (const wchar_t* line = std::find_if_not(text, textEnd, kEndsLine); line < textEnd && *line != L'[';) {
        const wchar_t* const name = std::find_if_not(line, textEnd, kIsBlank);
        count += name < textEnd && !EndsLine(*name) && *name != L'=';
        line = std::find_if_not(std::find_if(name, textEnd, kEndsLine), textEnd, kEndsLine);
    }
    return count;
}

} // namespace

/// Cuts `text` into terminated names and values where it lies. False when memory runs out: a document that lacks
/// some of the file's keys would lose them at the next Flush().
bool NIniProfile::Parse(std::wstring& text)
{
    m_vecSections.assign(1, {});

    wchar_t* const textEnd = text.data() + text.size();
    size_t sections = 0;
    for (wchar_t* line = text.data(); line < textEnd;) {
        // Each section gets the room for its keys at once. Grown step by step, the keys of a large file would move
        // again and again, each time to memory that the system has to map anew, and take twice the room they need.
        if (sections != m_vecSections.size()) {
            sections = m_vecSections.size();
            m_vecSections.back().keys.reserve(CountKeysBeforeHeader(line, textEnd));
        }
        wchar_t* const lineEnd = std::find_if(line, textEnd, kEndsLine);
        *lineEnd = L'\0';
        if (!ParseLine(line, lineEnd - line))
            return false;
        line = lineEnd + 1;
    }
    return true;
}

bool NIniProfile::ParseLine(wchar_t* line, size_t length)
{
    if (*line == L'#')
        return AddKey(m_vecSections.back(), line, L"", true);

    if (*line == L'[') {
        const bool isHeader = std::exchange(line[length - 1], L'\0') == L']' && line[1];
        return !isHeader || AddSection(line + 1);
    }

    wchar_t* value = std::find(line, line + length, L'=');
    if (*value)
        *value++ = L'\0';
    return IsBlank(line) || AddKey(m_vecSections.back(), line, value, false);
}
