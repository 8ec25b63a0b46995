/*
 * Reads and writes the values of one current section of an INI file through a profile object that
 * it owns. Open() loads the file; Close() flushes the entries unless something forbids it, then
 * frees them and forgets the file name. Text and bool reads go through Read(), number reads
 * through ReadDWord() and writes through Write(), which add the section and file name. A failed
 * load of a file with content is remembered until Close(), which then does not overwrite it.
 */
#include <norvane/formats/setting.h>

#include <norvane/formats/ini_profile.h>

#include "base/no_throw.h"
#include "formats/ini_encoding.h"
#include "os/file.h"
#include "text/text_tools.h"

#include <algorithm>
#include <cstdlib>

using namespace norvane;

namespace {

constexpr long kShortBufferSize = 256;
constexpr std::string_view kByteOrderMarks[] = {kUtf8ByteOrderMark, kUtf16ByteOrderMark, kUtf16BigEndianByteOrderMark};

const wchar_t* TextOf(bool value)
{
    return value ? L"true" : L"false";
}

/// Anything but an empty file or a lone byte-order mark, also in the whole copy that a save cut short left. Answers
/// also for a file that is locked, whose few bytes count as content when they cannot be read.
bool HasContent(const wchar_t* file)
{
    const std::wstring current = WholeCopyOf(file);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(current.c_str(), GetFileExInfoStandard, &data) ||
        (data.nFileSizeHigh == 0 && data.nFileSizeLow == 0))
        return false;
    // The high part catches files of 4 GB and more, whose low part may be tiny. Only a file small
    // enough to be a lone mark gets read.
    if (data.nFileSizeHigh > 0 || data.nFileSizeLow > kUtf8ByteOrderMark.size())
        return true;
    const auto bytes = ReadWholeFile(current);
    return !bytes || std::ranges::none_of(kByteOrderMarks, [&](std::string_view mark) { return *bytes == mark; });
}

} // namespace

NSetting::NSetting() : m_strSection(L"General"), m_pProfile(new NIniProfile) {}

NSetting::~NSetting()
{
    delete m_pProfile;
}

bool NSetting::Open(const wchar_t* file, bool readOnly)
{
    // Must come first: it clears the unread mark that is worked out below from the new name.
    SetFileName(file, readOnly);
    const bool loaded = m_pProfile && m_pProfile->Initialize(m_strFileName.c_str(), 0);
    m_bFileUnread = !loaded && HasContent(m_strFileName.c_str());
    return loaded;
}

// Loads and saves nothing. Entries already in the profile stay there, and Close() flushes them to
// the new name.
void NSetting::SetFileName(const wchar_t* file, bool readOnly)
{
    m_strFileName = file;
    m_bReadOnly = readOnly;
    m_bFileUnread = false;
}

// The entries are freed whether or not the save worked. A second call finds no file name, so it
// saves nothing and returns true.
bool NSetting::Close()
{
    // A file that was locked for a moment must not end up with nothing but the keys written since.
    const bool saved = m_bReadOnly || m_strFileName.IsEmpty() ||
                       (!m_bFileUnread && m_pProfile && m_pProfile->Flush(m_strFileName.c_str()));
    if (m_pProfile)
        m_pProfile->Free();
    m_strFileName = NString();
    return saved;
}

void NSetting::SetSection(const wchar_t* section)
{
    m_strSection = section;
}

NString NSetting::GetSection() const
{
    return m_strSection;
}

bool NSetting::ReadBool(const wchar_t* key, bool fallback) const
{
    wchar_t text[kShortBufferSize];
    Read(key, TextOf(fallback), text, kShortBufferSize);
    // Only the exact text "true" counts, so "TRUE" or "1" gives false even when the fallback is
    // true.
    return View(text) == TextOf(true);
}

unsigned char NSetting::ReadByte(const wchar_t* key, unsigned char fallback) const
{
    // Keeps the low eight bits: a stored 300 comes back as 44.
    return static_cast<unsigned char>(ReadDWord(key, fallback));
}

unsigned short NSetting::ReadWord(const wchar_t* key, unsigned short fallback) const
{
    return static_cast<unsigned short>(ReadDWord(key, fallback));
}

unsigned NSetting::ReadDWord(const wchar_t* key, unsigned fallback) const
{
    return m_pProfile ? m_pProfile->GetInt(m_strSection.c_str(), key, fallback, m_strFileName.c_str()) : fallback;
}

NString NSetting::ReadString(const wchar_t* key, const wchar_t* fallback) const
{
    wchar_t text[kTextBufferSize];
    Read(key, fallback, text, kTextBufferSize);
    return text;
}

bool NSetting::WriteBool(const wchar_t* key, bool value)
{
    return Write(key, TextOf(value));
}

bool NSetting::WriteByte(const wchar_t* key, unsigned char value)
{
    return WriteDWord(key, value);
}

bool NSetting::WriteWord(const wchar_t* key, unsigned short value)
{
    return WriteDWord(key, value);
}

bool NSetting::WriteDWord(const wchar_t* key, unsigned value)
{
    // Written as a signed number, so 4294967295 is stored as "-1".
    return NoThrow([&] { return Write(key, std::to_wstring(static_cast<int>(value)).c_str()); });
}

bool NSetting::WriteString(const wchar_t* key, const wchar_t* value)
{
    return Write(key, value);
}

bool NSetting::Read(const wchar_t* key, const wchar_t* fallback, wchar_t* buffer, long size) const
{
    // Callers ignore the result and use the buffer, so the fallback has to fill it even without a
    // profile.
    if (!m_pProfile)
        return size > 0 && CopyCut(View(fallback), buffer, size) > 0;
    return m_pProfile->GetString(m_strSection.c_str(), key, fallback, buffer, size, m_strFileName.c_str()) > 0;
}

bool NSetting::Write(const wchar_t* key, const wchar_t* value)
{
    // The read-only flag is not consulted here; it makes Close() skip the flush.
    return m_pProfile && m_pProfile->WriteString(m_strSection.c_str(), key, value, m_strFileName.c_str());
}
