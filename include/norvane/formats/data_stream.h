#pragma once

#include <norvane/base/holders.h>
#include <norvane/base/object.h>
#include <norvane/formats/stream.h>

// Typed values on a byte stream: numbers with their low byte first, a text as a word that counts its characters and
// then the characters. Each object and each copy holds a reference to the stream, and leaves it open in the end. Over
// a null stream everything fails.

/// A stream that is too short yields zeros, and shows in HasError().
class NORVANE_API NDataInputStream : public NObject {
public:
    explicit NDataInputStream(NIInputStream* stream);
    NDataInputStream(const NDataInputStream& other);
    NDataInputStream& operator=(const NDataInputStream& other);
    ~NDataInputStream() override;

    virtual unsigned Available();
    virtual unsigned Skip(unsigned count);
    virtual unsigned char Read();
    virtual bool ReadArray(unsigned char* buffer, unsigned count);
    virtual bool HasError();
    virtual bool Close();

    bool ReadBoolean();
    unsigned short ReadByte();
    unsigned short ReadWord();
    unsigned ReadDWord();
    /// Hands out the text up to its first zero, for the caller to free with NfxFree(); null when the stream has an
    /// error once the count is read. Always answers 0.
    int ReadString(wchar_t** out);

private:
    NComPtr<NIInputStream> m_pStream;
};

class NORVANE_API NDataOutputStream : public NObject {
public:
    explicit NDataOutputStream(NIOutputStream* stream);
    NDataOutputStream(const NDataOutputStream& other);
    NDataOutputStream& operator=(const NDataOutputStream& other);
    ~NDataOutputStream() override;

    virtual bool Flush();
    virtual bool Write(unsigned char byte);
    virtual bool WriteArray(const unsigned char* buffer, unsigned count);
    virtual bool HasError();
    virtual bool Close();

    bool WriteBoolean(bool value);
    bool WriteByte(unsigned char value);
    bool WriteWord(unsigned short value);
    bool WriteDWord(unsigned value);
    /// False when the stream has an error afterwards. A text of more than 65,535 characters is refused whole.
    bool WriteString(const wchar_t* text);

private:
    NComPtr<NIOutputStream> m_pStream;
};
