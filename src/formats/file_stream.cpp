#include <norvane/formats/file_stream.h>

#include <norvane/base/holders.h>

#include <io.h>

#include <algorithm>
#include <climits>

namespace {

unsigned Saturated(long long number)
{
    return static_cast<unsigned>(std::clamp<long long>(number, 0, UINT_MAX));
}

} // namespace

NFileInputStream* NFileInputStream::CreateStream(const wchar_t* path)
{
    auto stream = NComPtr<NFileInputStream>::Share(new NFileInputStream);
    if (!stream || !path)
        return nullptr;
    stream->m_pFile = _wfopen(path, L"rb");
    return stream->m_pFile ? stream.Detach() : nullptr;
}

NFileInputStream::NFileInputStream() = default;

unsigned NFileInputStream::Available()
{
    return Check(m_pFile) ? Saturated(_filelengthi64(_fileno(m_pFile))) : 0;
}

unsigned NFileInputStream::Skip(unsigned count)
{
    // Not fseek(), whose offset would take a large count for a step back.
    std::fpos_t position = 0;
    if (!Check(m_pFile && std::fgetpos(m_pFile, &position) == 0))
        return 0;
    const std::fpos_t target = position + count;
    return Saturated(Check(std::fsetpos(m_pFile, &target) == 0) ? target : position);
}

unsigned char NFileInputStream::Read()
{
    unsigned char byte = 0;
    ReadArray(&byte, 1);
    return byte;
}

bool NFileInputStream::ReadArray(unsigned char* buffer, unsigned count)
{
    return Check(m_pFile && (count == 0 || (buffer && std::fread(buffer, 1, count, m_pFile) == count)));
}

NFileOutputStream* NFileOutputStream::CreateStream(const wchar_t* path)
{
    auto stream = NComPtr<NFileOutputStream>::Share(new NFileOutputStream);
    if (!stream || !path)
        return nullptr;
    stream->m_pFile = _wfopen(path, L"wb");
    return stream->m_pFile ? stream.Detach() : nullptr;
}

NFileOutputStream::NFileOutputStream() = default;

bool NFileOutputStream::Close()
{
    // Not every C run time reports the failure of the flush inside fclose().
    const bool flushed = Flush();
    return NFileStream::Close() && flushed;
}

bool NFileOutputStream::Flush()
{
    return Check(m_pFile && std::fflush(m_pFile) == 0);
}

bool NFileOutputStream::Write(unsigned char byte)
{
    return WriteArray(&byte, 1);
}

bool NFileOutputStream::WriteArray(const unsigned char* buffer, unsigned count)
{
    return Check(m_pFile && (count == 0 || (buffer && std::fwrite(buffer, 1, count, m_pFile) == count)));
}
