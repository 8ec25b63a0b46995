#pragma once

#include <norvane/base/object.h>
#include <norvane/text/string.h>

class NIniProfile;

/// Typed access to one INI file, under a current section that starts as "General". Reads and writes go to memory; only
/// Close() touches the disk. Belongs to one thread at a time.
class NORVANE_API NSetting : public NObject {
public:
    NSetting();
    NSetting(const NSetting&) = delete;
    NSetting& operator=(const NSetting&) = delete;
    /// Drops what Close() has not saved.
    ~NSetting() override;

    /// Loads `file`. False when it is missing, empty or locked; reads then give their defaults.
    bool Open(const wchar_t* file, bool readOnly);

    /// Names the file without loading it, so Close() replaces all that it holds.
    void SetFileName(const wchar_t* file, bool readOnly);

    /// Writes the file unless it is read-only, and leaves the setting empty and unnamed. False when it could not be
    /// written, or when Open() could not read it and it held more than a byte-order mark; it is then as it was.
    bool Close();

    /// "" is the section of the keys before the first header.
    void SetSection(const wchar_t* section);
    NString GetSection() const;

    /// True for exactly "true".
    bool ReadBool(const wchar_t* key, bool fallback) const;
    unsigned char ReadByte(const wchar_t* key, unsigned char fallback) const;
    unsigned short ReadWord(const wchar_t* key, unsigned short fallback) const;
    unsigned ReadDWord(const wchar_t* key, unsigned fallback) const;
    /// Cut to 2,339 characters.
    NString ReadString(const wchar_t* key, const wchar_t* fallback) const;

    /// False when the section or the key has a space or tab at either end, when the key is empty or holds '=', or when
    /// one of them or the text holds a line break.
    bool WriteBool(const wchar_t* key, bool value);
    bool WriteByte(const wchar_t* key, unsigned char value);
    bool WriteWord(const wchar_t* key, unsigned short value);
    /// Written as a signed number, which reads back as the same bits.
    bool WriteDWord(const wchar_t* key, unsigned value);
    bool WriteString(const wchar_t* key, const wchar_t* value);

protected:
    /// Of ReadString(), with the terminator.
    static constexpr long kTextBufferSize = 2340;

    /// True when the text copied is not empty.
    bool Read(const wchar_t* key, const wchar_t* fallback, wchar_t* buffer, long size) const;
    bool Write(const wchar_t* key, const wchar_t* value);

    NString m_strFileName;
    NString m_strSection;
    bool m_bReadOnly = true;
    /// Owned; null when there was no memory for it.
    NIniProfile* m_pProfile;

private:
    bool m_bFileUnread = false;
};
