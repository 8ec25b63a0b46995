#include <norvane/formats/byte_array_stream.h>

#include <norvane/base/holders.h>

#include "base/no_throw.h"

#include <algorithm>

using namespace norvane;

namespace {

/// `data` may lie in `bytes`.
bool Append(std::vector<unsigned char>& bytes, const unsigned char* data, unsigned count)
{
    const size_t size = bytes.size();
    if ((!data && count > 0) || count > bytes.max_size() - size)
        return false;

    return NoThrow([&] {
        const size_t offset = reinterpret_cast<size_t>(data) - reinterpret_cast<size_t>(bytes.data());
        bytes.resize(size + count);
        std::copy_n(offset < size ? &bytes[offset] : data, count, bytes.begin() + size);
        return true;
    });
}

} // namespace

NByteArrayInputStream* NByteArrayInputStream::CreateStream(const unsigned char* data, unsigned size)
{
    auto stream = NComPtr<NByteArrayInputStream>::Share(new NByteArrayInputStream);
    return stream && Append(stream->m_vecBytes, data, size) ? stream.Detach() : nullptr;
}

NByteArrayInputStream::NByteArrayInputStream() = default;

NByteArrayInputStream::~NByteArrayInputStream() = default;

bool NByteArrayInputStream::HasError()
{
    return m_bError;
}

bool NByteArrayInputStream::Close()
{
    m_vecBytes.clear();
    m_nPosition = 0;
    m_bError = false;
    return true;
}

unsigned NByteArrayInputStream::Available()
{
    return m_vecBytes.size();
}

unsigned NByteArrayInputStream::Skip(unsigned count)
{
    return m_nPosition += std::min(count, m_vecBytes.size() - m_nPosition);
}

unsigned char NByteArrayInputStream::Read()
{
    unsigned char byte = 0;
    ReadArray(&byte, 1);
    return byte;
}

bool NByteArrayInputStream::ReadArray(unsigned char* buffer, unsigned count)
{
    if (count > m_vecBytes.size() - m_nPosition || (!buffer && count > 0)) {
        m_bError = true;
        return false;
    }
    std::copy_n(m_vecBytes.begin() + m_nPosition, count, buffer);
    m_nPosition += count;
    return true;
}

NByteArrayOutputStream* NByteArrayOutputStream::CreateStream()
{
    return NfxCreate<NByteArrayOutputStream>();
}

NByteArrayOutputStream::NByteArrayOutputStream() = default;

NByteArrayOutputStream::~NByteArrayOutputStream() = default;

bool NByteArrayOutputStream::HasError()
{
    return m_bError;
}

bool NByteArrayOutputStream::Close()
{
    return false;
}

bool NByteArrayOutputStream::Flush()
{
    return true;
}

bool NByteArrayOutputStream::Write(unsigned char byte)
{
    return WriteArray(&byte, 1);
}

bool NByteArrayOutputStream::WriteArray(const unsigned char* buffer, unsigned count)
{
    const bool written = Append(m_vecBytes, buffer, count);
    m_bError |= !written;
    return written;
}

unsigned NByteArrayOutputStream::Size()
{
    return m_vecBytes.size();
}

unsigned char* NByteArrayOutputStream::toByteArray()
{
    return m_vecBytes.data();
}

void NByteArrayOutputStream::Reset()
{
    m_vecBytes.clear();
}

bool NByteArrayOutputStream::WriteTo(NIOutputStream* target)
{
    return target && target->WriteArray(toByteArray(), Size());
}
