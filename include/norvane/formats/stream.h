#pragma once

#include <norvane/base/guid.h>

#include <oaidl.h>

/// A stream of bytes, for one thread at a time.
struct NIStream : IDispatch {
    static constexpr GUID kIid = NfxGuid("685B79AC-0281-487E-9C67-75820B83B828");

    /// Whether any operation has failed so far.
    virtual bool HasError() = 0;
    virtual bool Close() = 0;
};

struct NIInputStream : NIStream {
    static constexpr GUID kIid = NfxGuid("C4C9D515-81B7-46F1-AEB5-31A287460BF4");

    /// The whole length, not what is left of it.
    virtual unsigned Available() = 0;
    /// Answers the new position.
    virtual unsigned Skip(unsigned count) = 0;
    /// 0 and an error at the end.
    virtual unsigned char Read() = 0;
    /// False and an error unless all `count` bytes are there.
    virtual bool ReadArray(unsigned char* buffer, unsigned count) = 0;
};

struct NIOutputStream : NIStream {
    static constexpr GUID kIid = NfxGuid("1B7AAF94-D680-4B7F-8DD0-7ACFB24D8CC5");

    virtual bool Flush() = 0;
    virtual bool Write(unsigned char byte) = 0;
    virtual bool WriteArray(const unsigned char* buffer, unsigned count) = 0;
};
