#pragma once

#include <norvane/base/ref_counted.h>
#include <norvane/formats/stream.h>

#include <vector>

/// Reads from its own copy of some bytes. Skip() stops at the end, a ReadArray() that is too long reads nothing, and
/// Close() leaves an empty stream without an error.
class NORVANE_API NByteArrayInputStream : public NDualBase<NIInputStream, NIStream::kIid> {
public:
    /// A stream with one reference for the caller, or null.
    static NByteArrayInputStream* CreateStream(const unsigned char* data, unsigned size);

    NByteArrayInputStream(const NByteArrayInputStream&) = delete;
    NByteArrayInputStream& operator=(const NByteArrayInputStream&) = delete;
    ~NByteArrayInputStream() override;

    bool HasError() override;
    bool Close() override;
    unsigned Available() override;
    unsigned Skip(unsigned count) override;
    unsigned char Read() override;
    bool ReadArray(unsigned char* buffer, unsigned count) override;

protected:
    NByteArrayInputStream();

private:
    std::vector<unsigned char> m_vecBytes;
    unsigned m_nPosition = 0;
    bool m_bError = false;
};

/// The table of NByteArrayOutputStream, which has no identifier of its own.
struct NIByteArrayOutputStream : NIOutputStream {
    /// The number of bytes written.
    virtual unsigned Size() = 0;
};

/// Collects bytes in memory. Only a write that finds no memory is an error. Close() does nothing, and answers false.
class NORVANE_API NByteArrayOutputStream : public NDualBase<NIByteArrayOutputStream, NIStream::kIid> {
public:
    /// A stream with one reference for the caller, or null.
    static NByteArrayOutputStream* CreateStream();

    NByteArrayOutputStream();
    NByteArrayOutputStream(const NByteArrayOutputStream&) = delete;
    NByteArrayOutputStream& operator=(const NByteArrayOutputStream&) = delete;
    ~NByteArrayOutputStream() override;

    bool HasError() override;
    bool Close() override;
    bool Flush() override;
    bool Write(unsigned char byte) override;
    bool WriteArray(const unsigned char* buffer, unsigned count) override;
    unsigned Size() override;

    /// Valid until the next write or Reset().
    unsigned char* toByteArray();
    void Reset();
    /// Hands all bytes to `target` in one WriteArray(), and answers what that does.
    bool WriteTo(NIOutputStream* target);

private:
    std::vector<unsigned char> m_vecBytes;
    bool m_bError = false;
};
