#include <norvane/formats/reg_ex.h>

#include <norvane/host/client.h>

namespace {

using Finder = decltype(&NIRegularExpression::Search);

HRESULT FindGroups(NIRegularExpression* engine, Finder find, const wchar_t* text, NICharPtrArray* groups,
                   unsigned flags)
{
    if (!engine)
        return E_POINTER;

    NComPtr<NIRegularExpressionMatch> match;
    const HRESULT result = (engine->*find)(text, match.ReleaseAndGetAddress(), flags);
    const unsigned count = SUCCEEDED(result) && match && groups ? match->GetCount() : 0;
    for (unsigned index = 0; index < count; ++index) {
        NAllocString group;
        match->GetString(index, group.ReleaseAndGetAddress());
        groups->Add(group.c_str());
    }
    return result;
}

} // namespace

NRegEx::NRegEx() = default;

NRegEx::NRegEx(const NRegEx& other) = default;

NRegEx& NRegEx::operator=(const NRegEx& other) = default;

NRegEx::~NRegEx() = default;

HRESULT NRegEx::Compile(const wchar_t* pattern, unsigned flags)
{
    m_pEngine.Reset();
    if (NIClient* const client = NfxGetClient())
        client->CreateObject(NIRegularExpression::kIid, m_pEngine.ReleaseAndGetVoidAddress());
    return m_pEngine ? m_pEngine->Compile(pattern, flags) : E_POINTER;
}

HRESULT NRegEx::Match(const wchar_t* text, NICharPtrArray* groups, unsigned flags)
{
    return FindGroups(m_pEngine.Get(), &NIRegularExpression::Match, text, groups, flags);
}

HRESULT NRegEx::Search(const wchar_t* text, NICharPtrArray* groups, unsigned flags)
{
    return FindGroups(m_pEngine.Get(), &NIRegularExpression::Search, text, groups, flags);
}

HRESULT NRegEx::Replace(const wchar_t* text, const wchar_t* format, NString* out, unsigned flags)
{
    if (!m_pEngine)
        return E_POINTER;

    NAllocString replaced;
    const HRESULT result = m_pEngine->Replace(text, format, replaced.ReleaseAndGetAddress(), flags);
    if (SUCCEEDED(result) && out)
        *out = replaced.c_str();
    return result;
}

HRESULT NRegEx::Grep(const wchar_t* text, NIRegularExpressionGrepListener* listener)
{
    return m_pEngine && listener ? m_pEngine->Grep(text, listener) : E_POINTER;
}
