#pragma once

#include <norvane/formats/regular_expression.h>
#include <norvane/text/char_ptr_array.h>

/// A regular expression by way of the host's engine. Without one, every call answers E_POINTER; otherwise what
/// NIRegularExpression does. Copies share the engine until one of them compiles.
class NORVANE_API NRegEx : public NHeapObject {
public:
    NRegEx();
    NRegEx(const NRegEx& other);
    NRegEx& operator=(const NRegEx& other);
    ~NRegEx();

    /// Starts over with a new engine, so the former expression is gone even after a failure.
    HRESULT Compile(const wchar_t* pattern, unsigned flags);

    /// Both append the whole match and then each group to `groups`, which may be null.
    HRESULT Match(const wchar_t* text, NICharPtrArray* groups, unsigned flags);
    HRESULT Search(const wchar_t* text, NICharPtrArray* groups, unsigned flags);

    HRESULT Replace(const wchar_t* text, const wchar_t* format, NString* out, unsigned flags);
    HRESULT Grep(const wchar_t* text, NIRegularExpressionGrepListener* listener);

private:
    NComPtr<NIRegularExpression> m_pEngine;
};
