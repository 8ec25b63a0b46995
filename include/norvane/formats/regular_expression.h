#pragma once

#include <norvane/base/ref_counted.h>

#include <memory>

/// How a pattern is compiled. The grammar is always ECMAScript, and other bits are ignored.
namespace RegExSyntax {
enum : unsigned { Default = 1, IgnoreCase = 2, NoGroups = 4, Collate = 8 };
}

/// The standard library's match flags of these meanings. Other bits are ignored.
namespace RegExMatch {
enum : unsigned {
    Default = 1,
    NotLineStart = 0x8,
    NotLineEnd = 0x10,
    NotWordStart = 0x20,
    NotWordEnd = 0x40,
    Any = 0x80,
    NotEmpty = 0x100,
    Continuous = 0x200,
    /// The character before the text is read.
    PreviousAvailable = 0x2000,
};
}

/// One match: index 0 is all of it, the groups follow. It points into the searched text, which has to outlive its use.
/// The texts that it hands out are for the caller to free with NfxFree().
struct NIRegularExpressionMatch : IUnknown {
    static constexpr GUID kIid = NfxGuid("BE519A71-0F19-4443-A352-B3A0E494B60D");

    virtual unsigned GetCount() = 0;
    /// Past the count: the empty text, -1 and 0.
    virtual void GetString(unsigned index, wchar_t** out) = 0;
    virtual int GetPosition(unsigned index) = 0;
    virtual int GetLength(unsigned index) = 0;
    /// In a Grep(), the prefix begins where the match before it ends.
    virtual void GetPrefix(wchar_t** out) = 0;
    virtual void GetSuffix(wchar_t** out) = 0;
    /// `format` with its ECMAScript dollar forms filled in.
    virtual void Format(wchar_t** out, const wchar_t* format) = 0;
};

struct NIRegularExpressionGrepListener {
    /// False ends the walk. Every call gets the same object, with new content.
    virtual bool OnMatch(NIRegularExpressionMatch* match) = 0;
};

/// For one thread at a time. Every failure is E_FAIL, with `*out` untouched: a bad pattern, none yet, no match, and
/// work that runs past 20 seconds (a whole Grep() counts as one) or would take unreasonable stack.
struct NIRegularExpression : IUnknown {
    static constexpr GUID kIid = NfxGuid("892755CD-B938-4E43-8BFF-8FC14875B7FA");

    /// After a failure the former expression stays. A pattern that the standard library would take more than about a
    /// second to compile fails too: of its alternatives, groups that store nothing, '?' and counts, with the copies
    /// that a count makes of those it repeats, 32,768 are allowed. So does one whose compiled form would hold more than
    /// 64 MB, which is refused before any of it is built: a count copies each bracket expression and class escape such
    /// as "\w" that it repeats, each copy about 72 bytes, with 2 more for each character of its list and 4 for each
    /// range, or with the collate flag 48 for each range.
    virtual HRESULT Compile(const wchar_t* pattern, unsigned flags) = 0;
    /// The whole text, and its first match. The match comes with a reference for the caller.
    virtual HRESULT Match(const wchar_t* text, NIRegularExpressionMatch** out, unsigned flags) = 0;
    virtual HRESULT Search(const wchar_t* text, NIRegularExpressionMatch** out, unsigned flags) = 0;
    /// The text with every match replaced, for the caller to free with NfxFree().
    virtual HRESULT Replace(const wchar_t* text, const wchar_t* format, wchar_t** out, unsigned flags) = 0;
    /// Calls the listener for each match, on the calling thread.
    virtual HRESULT Grep(const wchar_t* text, NIRegularExpressionGrepListener* listener) = 0;
};

/// The engine that a host hands out from NIClient::CreateObject().
class NORVANE_API NRegularExpression : public NSingleBase<NIRegularExpression> {
public:
    /// An object with one reference for the caller, or null.
    static NIRegularExpression* CreateInstance();

    NRegularExpression();
    NRegularExpression(const NRegularExpression& other);
    NRegularExpression& operator=(const NRegularExpression& other);
    ~NRegularExpression() override;

    HRESULT Compile(const wchar_t* pattern, unsigned flags) override;
    HRESULT Match(const wchar_t* text, NIRegularExpressionMatch** out, unsigned flags) override;
    HRESULT Search(const wchar_t* text, NIRegularExpressionMatch** out, unsigned flags) override;
    HRESULT Replace(const wchar_t* text, const wchar_t* format, wchar_t** out, unsigned flags) override;
    HRESULT Grep(const wchar_t* text, NIRegularExpressionGrepListener* listener) override;

private:
    struct Program;

    HRESULT Find(const wchar_t* text, NIRegularExpressionMatch** out, unsigned flags, bool wholeText);

    std::shared_ptr<const Program> m_pProgram;
};
