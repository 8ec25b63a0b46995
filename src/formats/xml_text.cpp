/*
 * Turns markup into a tree of elements and a tree back into markup. The reader cuts the text at
 * angle brackets, lets ClassifyTag() judge each tag, and opens or closes elements accordingly. The
 * writer walks the tree with a stack of its own, so depth does not use up the call stack. Values
 * and attributes are unescaped on the way in and escaped on the way out.
 */
#include "formats/xml_text.h"

#include "formats/checked_string.h"
#include "text/text_tools.h"

#include <algorithm>
#include <memory>

namespace norvane {
namespace {

constexpr std::wstring_view kCommentStart = L"<!--";
constexpr std::wstring_view kCommentEnd = L"-->";
constexpr std::wstring_view kLineEnd = L"\r\n";

/// Indentation without a limit would make the text grow with the square of the depth.
constexpr size_t kDeepestIndentation = 256;

struct Entity {
    wchar_t character;
    std::wstring_view spelling;
};

// Quotes are left out because attributes are escaped as one text, in which the quotes delimit the
// values.
constexpr Entity kEntities[] = {{L'&', L"&amp;"}, {L'>', L"&gt;"}, {L'<', L"&lt;"}};

bool IsAngleBracket(wchar_t c)
{
    return c == L'<' || c == L'>';
}

void AppendEscaped(std::wstring_view text, std::wstring& out)
{
    for (const wchar_t c : text) {
        const Entity* const entity = std::ranges::find(kEntities, c, &Entity::character);
        if (entity == std::end(kEntities))
            out += c;
        else
            out += entity->spelling;
    }
}

// Goes through the text once, so "&amp;lt;" becomes "&lt;" and not "<". An unknown entity such as
// "&quot;" stays as it is.
void AppendUnescaped(std::wstring_view text, std::wstring& out)
{
    for (size_t next; (next = text.find(L'&')) != text.npos;) {
        out += text.substr(0, next);
        text.remove_prefix(next);
        const Entity* const entity =
            std::ranges::find_if(kEntities, [&](const Entity& known) { return text.starts_with(known.spelling); });
        const bool isKnown = entity != std::end(kEntities);
        out += isKnown ? entity->character : L'&';
        text.remove_prefix(isKnown ? entity->spelling.size() : 1);
    }
    out += text;
}

// The current element is the innermost open one. The first tag fills the given root, whose name
// must be empty at the start; later ones add children.
class ElementReader {
public:
    explicit ElementReader(NXmlElement& root) : m_oRoot(root), m_pCurrent(&root) {}

    NXmlElement* Read(std::wstring_view text)
    {
        for (;;) {
            const size_t run = std::ranges::find_if(text, IsAngleBracket) - text.begin();
            // Text after the last bracket is not stored in any element.
            if (run == text.size())
                return m_pCurrent;
            (m_strTag.empty() ? m_strText : m_strTag) += text.substr(0, run);
            text.remove_prefix(run);

            if (text.starts_with(kCommentStart)) {
                // A comment that nothing closes ends at its first '>', or it would take in the rest of the document.
                const size_t close = text.find(kCommentEnd, kCommentStart.size());
                // Both cases give the index of the closing '>'. In "<!--x-->" the end mark is at
                // 5, so `end` is 7 and eight characters go. Text on both sides of a comment is
                // joined.
                const size_t end =
                    close == text.npos ? text.find(L'>', kCommentStart.size()) : close + kCommentEnd.size() - 1;
                text.remove_prefix(end == text.npos ? text.size() : end + 1);
                continue;
            }

            m_strTag += text.front();
            if (text.front() == L'<')
                EndText();
            else
                EndTag();
            text.remove_prefix(1);
        }
    }

private:
    /// With mixed content, the last stretch of text wins.
    void EndText()
    {
        // An empty stretch wins too: in "<a>hi<b></b></a>" the value of a ends up empty.
        m_pCurrent->m_strValue = Unescaped(m_strText);
        m_strText.clear();
    }

    void EndTag()
    {
        m_strInner.clear();
        const TagKind kind = ClassifyTag(m_strTag, m_strInner);
        m_strTag.clear();

        if (kind == TagKind::Start || kind == TagKind::EmptyElement)
            OpenElement(m_strInner);
        // An empty element is opened above and closed here. End tags are not matched by name; they
        // close the innermost element. The root has no parent, so surplus end tags leave it
        // current.
        if ((kind == TagKind::End || kind == TagKind::EmptyElement) && m_pCurrent->m_pParent)
            m_pCurrent = m_pCurrent->m_pParent;
    }

    // `inner` must not refer to m_strScratch, which is overwritten before the attributes are taken
    // from `inner`.
    void OpenElement(std::wstring_view inner)
    {
        const bool isRoot = m_oRoot.m_strName.IsEmpty();
        if (!isRoot) {
            NXmlElement& child = AppendChild(*m_pCurrent);
            child.m_pParent = m_pCurrent;
            m_pCurrent = &child;
        }

        // Only a space ends the name. In item id="1" it is at 4, which gives the name item and the
        // attributes id="1".
        const size_t space = std::min(inner.find(L' '), inner.size());
        m_strScratch = isRoot || space < inner.size() ? Trimmed(inner.substr(0, space), kXmlWhiteSpace) : inner;
        m_pCurrent->m_strName = CheckedString(m_strScratch);
        m_pCurrent->m_strAttributes = Unescaped(inner.substr(space));
    }

    NString Unescaped(std::wstring_view text)
    {
        m_strScratch.clear();
        AppendUnescaped(Trimmed(text, kXmlWhiteSpace), m_strScratch);
        return CheckedString(m_strScratch);
    }

    NXmlElement& m_oRoot;
    NXmlElement* m_pCurrent;
    /// Empty between tags.
    std::wstring m_strTag;
    std::wstring m_strText;
    // These two are members only so that their buffers serve every tag.
    std::wstring m_strInner;
    std::wstring m_strScratch;
};

void Indent(size_t depth, std::wstring& out)
{
    out.append(std::min(depth, kDeepestIndentation), L' ');
}

// Careless markup yields odd names and attributes. Written as they are, they would come back as another kind of tag,
// which takes in or hides the elements that follow.

void OpenStartTag(std::wstring_view name, std::wstring& out)
{
    // ClassifyTag() looks for these marks directly after '<', so a tab in between keeps the tag a
    // start tag.
    out.append(name.find_first_of(L"!?/") == 0 ? L"<\t" : L"<").append(name);
}

void CloseTag(std::wstring& out)
{
    // A '/' directly before '>' would read back as an empty element.
    out += out.ends_with(L'/') ? L" >" : L">";
}

void WriteStart(const NXmlElement& element, size_t depth, std::wstring& out)
{
    Indent(depth, out);
    OpenStartTag(View(element.m_strName), out);
    if (!element.m_strAttributes.IsEmpty()) {
        out += L' ';
        AppendEscaped(View(element.m_strAttributes), out);
    }
    CloseTag(out);
    // A parent without a value has its children on lines of their own; a value follows its tag
    // directly, as in "<b>x</b>".
    AppendEscaped(element.m_strValue.IsEmpty() ? kLineEnd : View(element.m_strValue), out);
}

void WriteEnd(const NXmlElement& element, size_t depth, std::wstring& out)
{
    if (element.m_strValue.IsEmpty())
        Indent(depth, out);
    out.append(L"</").append(View(element.m_strName));
    // Elsewhere a nameless end tag needs the space from CloseTag(), since "</>" classifies as an
    // empty element. For a nameless root, that reads back as a nameless root again.
    const bool isEmptyDocument = depth == 0 && element.m_strName.IsEmpty();
    if (isEmptyDocument)
        out += L'>';
    else
        CloseTag(out);
    out += kLineEnd;
}

} // namespace

// Adds the tag's text without brackets to `inner`, which is not cleared first. For "<br/>" the '/'
// is added and then taken off at '>', leaving "br"; for "</a>" it is not added at all.
TagKind ClassifyTag(std::wstring_view tag, std::wstring& inner)
{
    TagKind kind = tag.empty() ? TagKind::Other : TagKind::Start;
    wchar_t previous = L'\0';
    for (const wchar_t c : tag) {
        if (previous == L'<' && (c == L'!' || c == L'?'))
            return TagKind::Other;

        if (previous == L'<' && c == L'/') {
            kind = TagKind::End;
        } else if (previous == L'/' && c == L'>') {
            kind = TagKind::EmptyElement;
            // In "</>" the slash was never added, so there may be nothing to take off.
            if (!inner.empty())
                inner.pop_back();
        } else if (!IsAngleBracket(c)) {
            inner += c;
        }
        previous = c;
    }
    return kind;
}

// Returns the element still open at the end, which is the root when every child was closed.
NXmlElement* ReadElements(std::wstring_view text, NXmlElement& root)
{
    return ElementReader(root).Read(text);
}

void WriteElement(const NXmlElement& element, size_t depth, std::wstring& out)
{
    struct OpenElement {
        const NXmlElement* element;
        size_t nextChild = 0;
    };

    WriteStart(element, depth, out);
    for (std::vector<OpenElement> open = {{&element}}; !open.empty();) {
        OpenElement& innermost = open.back();
        if (innermost.nextChild < innermost.element->m_vecChildren.size()) {
            // The index moves on before the push below, which may reallocate the stack and
            // invalidate `innermost`.
            const NXmlElement* const child = innermost.element->m_vecChildren[innermost.nextChild++];
            WriteStart(*child, ++depth, out);
            open.push_back({child});
        } else {
            // `depth` is that of the innermost open element. After the outermost one at 0 it wraps
            // around, but the loop then ends.
            WriteEnd(*innermost.element, depth--, out);
            open.pop_back();
        }
    }
}

NXmlElement& AppendChild(NXmlElement& parent)
{
    // Owned here until the list has it, since push_back() may throw. The caller sets the parent
    // field if it needs one.
    std::unique_ptr<NXmlElement> child(new NXmlElement);
    if (!child)
        throw std::bad_alloc();
    parent.m_vecChildren.push_back(child.get());
    ++parent.m_nChildCount;
    return *child.release();
}

} // namespace norvane
