#include <norvane/formats/data_stream.h>

#include "base/heap.h"
#include "base/no_throw.h"
#include "text/text_tools.h"

using namespace norvane;

NDataInputStream::NDataInputStream(NIInputStream* stream) : m_pStream(NComPtr<NIInputStream>::Share(stream)) {}

NDataInputStream::NDataInputStream(const NDataInputStream& other) = default;

NDataInputStream& NDataInputStream::operator=(const NDataInputStream& other) = default;

NDataInputStream::~NDataInputStream() = default;

unsigned NDataInputStream::Available()
{
    return m_pStream ? m_pStream->Available() : 0;
}

unsigned NDataInputStream::Skip(unsigned count)
{
    return m_pStream ? m_pStream->Skip(count) : 0;
}

unsigned char NDataInputStream::Read()
{
    return m_pStream ? m_pStream->Read() : 0;
}

bool NDataInputStream::ReadArray(unsigned char* buffer, unsigned count)
{
    return m_pStream && m_pStream->ReadArray(buffer, count);
}

bool NDataInputStream::HasError()
{
    return !m_pStream || m_pStream->HasError();
}

bool NDataInputStream::Close()
{
    return m_pStream && m_pStream->Close();
}

bool NDataInputStream::ReadBoolean()
{
    return Read() != 0;
}

unsigned short NDataInputStream::ReadByte()
{
    return Read();
}

unsigned short NDataInputStream::ReadWord()
{
    const unsigned char low = Read();
    return MAKEWORD(low, Read());
}

unsigned NDataInputStream::ReadDWord()
{
    const unsigned short low = ReadWord();
    return MAKELONG(low, ReadWord());
}

int NDataInputStream::ReadString(wchar_t** out)
{
    if (out)
        *out = nullptr;
    const unsigned length = ReadWord();
    if (HasError())
        return 0;

    NoThrow([&] {
        std::wstring text(length, L'\0');
        ReadArray(reinterpret_cast<unsigned char*>(text.data()), length * sizeof(wchar_t));
        HandOut(text.c_str(), out);
    });
    return 0;
}

NDataOutputStream::NDataOutputStream(NIOutputStream* stream) : m_pStream(NComPtr<NIOutputStream>::Share(stream)) {}

NDataOutputStream::NDataOutputStream(const NDataOutputStream& other) = default;

NDataOutputStream& NDataOutputStream::operator=(const NDataOutputStream& other) = default;

NDataOutputStream::~NDataOutputStream() = default;

bool NDataOutputStream::Flush()
{
    return m_pStream && m_pStream->Flush();
}

bool NDataOutputStream::Write(unsigned char byte)
{
    return m_pStream && m_pStream->Write(byte);
}

bool NDataOutputStream::WriteArray(const unsigned char* buffer, unsigned count)
{
    return m_pStream && m_pStream->WriteArray(buffer, count);
}

bool NDataOutputStream::HasError()
{
    return !m_pStream || m_pStream->HasError();
}

bool NDataOutputStream::Close()
{
    return m_pStream && m_pStream->Close();
}

bool NDataOutputStream::WriteBoolean(bool value)
{
    return Write(value ? 1 : 0);
}

bool NDataOutputStream::WriteByte(unsigned char value)
{
    return Write(value);
}

bool NDataOutputStream::WriteWord(unsigned short value)
{
    return Write(LOBYTE(value)) && Write(HIBYTE(value));
}

bool NDataOutputStream::WriteDWord(unsigned value)
{
    return WriteWord(LOWORD(value)) && WriteWord(HIWORD(value));
}

bool NDataOutputStream::WriteString(const wchar_t* text)
{
    const std::wstring_view characters = View(text);
    if (characters.size() > USHRT_MAX)
        return false;

    WriteWord(static_cast<unsigned short>(characters.size()));
    WriteArray(reinterpret_cast<const unsigned char*>(characters.data()), characters.size() * sizeof(wchar_t));
    return !HasError();
}
