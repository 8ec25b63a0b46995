#pragma once

#include <norvane/base/ref_counted.h>
#include <norvane/formats/stream.h>

#include <cstdio>

/// What the two file streams have in common. Once one is closed, every operation on it is an error.
template <class Interface>
class NFileStream : public NDualBase<Interface, NIStream::kIid> {
public:
    NFileStream(const NFileStream&) = delete;
    NFileStream& operator=(const NFileStream&) = delete;

    ~NFileStream() override
    {
        if (m_pFile)
            std::fclose(m_pFile);
    }

    bool HasError() override { return m_bError; }
    bool Close() override { return Check(m_pFile && std::fclose(std::exchange(m_pFile, nullptr)) == 0); }

protected:
    NFileStream() = default;

    bool Check(bool succeeded)
    {
        m_bError |= !succeeded;
        return succeeded;
    }

    std::FILE* m_pFile = nullptr;

private:
    bool m_bError = false;
};

/// Reads a file that others may go on reading and writing. Skip() may pass the end. Lengths and positions of 4 GB and
/// more are answered as the largest number.
class NORVANE_API NFileInputStream : public NFileStream<NIInputStream> {
public:
    /// A stream with one reference for the caller; null when the file cannot be opened.
    static NFileInputStream* CreateStream(const wchar_t* path);

    unsigned Available() override;
    unsigned Skip(unsigned count) override;
    unsigned char Read() override;
    bool ReadArray(unsigned char* buffer, unsigned count) override;

protected:
    NFileInputStream();
};

class NORVANE_API NFileOutputStream : public NFileStream<NIOutputStream> {
public:
    /// Creates or empties the file. A stream with one reference for the caller, or null.
    static NFileOutputStream* CreateStream(const wchar_t* path);

    /// False when the last bytes could not be written.
    bool Close() override;
    bool Flush() override;
    bool Write(unsigned char byte) override;
    bool WriteArray(const unsigned char* buffer, unsigned count) override;

protected:
    NFileOutputStream();
};
