#pragma once

#include <norvane/base/object.h>

/// Converts between UTF-16 (`w`, `t`) and the ANSI code page (`a`), UTF-8 and EUC-JP.
///
/// A converter owns one result, which stays valid until its next conversion, Release() or its destruction. A result
/// is null for a null text and when memory runs out. One converter belongs to one thread at a time.
class NORVANE_API NCharConv : public NObject {
public:
    NCharConv();
    /// A copy starts without a result.
    NCharConv(const NCharConv& other);
    NCharConv& operator=(const NCharConv& other);
    ~NCharConv() override;

    void Release();

    const char* w2a(const wchar_t* text);
    const char* t2a(const wchar_t* text);
    const wchar_t* a2w(const char* text);
    const wchar_t* a2t(const char* text);

    const wchar_t* t2w(const wchar_t* text);
    const wchar_t* w2t(const wchar_t* text);
    wchar_t* t2ole(const wchar_t* text);

    const wchar_t* utf82t(const unsigned char* text);
    /// `length` receives the number of bytes, the terminator included.
    const unsigned char* t2utf8(const wchar_t* text, int* length);

    /// Not terminated; `length` receives the number of bytes. Needs Japanese Windows: elsewhere the result is the
    /// ANSI text.
    const unsigned char* t2euc(const wchar_t* text, int* length);
    /// Always null: there is no conversion from EUC-JP.
    const wchar_t* euc2t(const unsigned char* text);

    /// The bytes as an HTML form submits them. They may be this converter's own last result.
    const wchar_t* b2urlenc(const unsigned char* bytes, int count);

private:
    void* m_pResult = nullptr;
};

namespace NfxThreadSafe {

/// NCharConv's twin, which takes its results from the heap and not from the light allocator.
class NORVANE_API CharConv : public NObject {
public:
    CharConv();
    CharConv(const CharConv& other);
    CharConv& operator=(const CharConv& other);
    ~CharConv() override;

    void Release();

    const char* w2a(const wchar_t* text);
    const char* t2a(const wchar_t* text);
    const wchar_t* a2w(const char* text);
    const wchar_t* a2t(const char* text);
    const wchar_t* t2w(const wchar_t* text);
    const wchar_t* w2t(const wchar_t* text);
    wchar_t* t2ole(const wchar_t* text);
    const wchar_t* utf82t(const unsigned char* text);
    const unsigned char* t2utf8(const wchar_t* text, int* length);
    const unsigned char* t2euc(const wchar_t* text, int* length);
    const wchar_t* euc2t(const unsigned char* text);
    const wchar_t* b2urlenc(const unsigned char* bytes, int count);

private:
    void* m_pResult = nullptr;
};

} // namespace NfxThreadSafe
