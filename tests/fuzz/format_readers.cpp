/*
 * Feeds arbitrary input to the readers of the file formats and checks rules that must hold
 * whatever the input is. A reader function takes a Trial, loads its bytes or its file, calls
 * Require on properties such as an unchanged value after storing and loading, and answers whether
 * the input got far enough to be of use. FormatReaders puts each function together with whole
 * inputs and fragments of its format. Readers that write into the temp folder must empty it again,
 * because ReadGzip requires it to hold nothing else.
 */
#include "reader.h"

#include <norvane/formats/byte_array_stream.h>
#include <norvane/formats/data_stream.h>
#include <norvane/formats/gzip.h>
#include <norvane/formats/ini_profile.h>
#include <norvane/formats/json_reader.h>
#include <norvane/formats/regular_expression.h>
#include <norvane/formats/xml_document.h>

#include "formats/cache_file.h"
#include "os/file.h"
#include "text/encoding.h"
#include "text/text_tools.h"

#include <utility>

using namespace norvane;
using namespace std::string_literals;

namespace fuzz {
namespace {

/// A copy of a text that ends where readable memory does. The heap's checks would not notice a read past its end.
class FencedText {
public:
    explicit FencedText(std::string_view bytes)
    {
        const std::wstring text = Decode(bytes, CP_UTF8);
        // Counts up to the first zero character, plus the terminator, so what follows a zero in
        // the input is dropped.
        const size_t length = View(text.c_str()).size() + 1;
        // Commits just the first half of the reserved region. The second half stays inaccessible,
        // so a read that runs into it faults at once.
        auto* const room = static_cast<wchar_t*>(VirtualAlloc(m_pRegion, kRoom, MEM_COMMIT, PAGE_READWRITE));
        // Places the terminator in the last element of the room. For "ab" the length is 3 and the
        // text starts at 32768 - 3 = 32765. A text with its terminator must not exceed 32768
        // characters, or the copy would start before the room.
        m_pszText = wmemcpy(room + kRoom / sizeof(wchar_t) - length, text.c_str(), length);
    }
    // A copy would release the same region a second time.
    FencedText(const FencedText&) = delete;
    ~FencedText() { VirtualFree(m_pRegion, 0, MEM_RELEASE); }

    operator const wchar_t*() const { return m_pszText; }

private:
    static constexpr size_t kRoom = 64 * 1024;

    void* m_pRegion = VirtualAlloc(nullptr, 2 * kRoom, MEM_RESERVE, PAGE_NOACCESS);
    const wchar_t* m_pszText;
};

bool ReadIni(const Trial& trial)
{
    NIniProfile profile;
    if (!profile.Initialize(trial.file.c_str(), 0))
        return false;

    const fs::path file = trial.product / L"temp/copy.ini";
    NIniProfile reread;
    // The steps run from left to right, each needing the one before. Flush is called on a copy of
    // the profile, so storing goes through the copy constructor too, and the file is removed to
    // leave the temp folder empty.
    Require(profile.WriteInt(L"View", L"Added", 1, nullptr) && NIniProfile(profile).Flush(file.c_str()) &&
                reread.Initialize(file.c_str(), 0) && fs::remove(file),
            "a document can be changed and stored");

    for (const wchar_t* const section : {L"General", L"View"}) {
        for (const wchar_t* const key : {L"Name", L"Width", L"Flag", L"Added"}) {
            const auto valueIn = [&](const NIniProfile& document) {
                // Both documents are read through a buffer of the same 16 characters, so a longer
                // value is compared by what fits.
                std::vector<wchar_t> text(16);
                document.GetString(section, key, L"missing", text.data(), text.size(), nullptr);
                return std::pair(std::wstring(text.data()), document.GetInt(section, key, 0, nullptr));
            };
            // Storing may uncover a key: the first of two sections with one name goes when it is empty.
            Require(valueIn(profile).first == L"missing" || valueIn(profile) == valueIn(reread),
                    "a value is the same after storing and loading");
        }
    }
    return true;
}

bool ReadCache(const Trial& trial)
{
    constexpr size_t kCountSize = sizeof(std::uint32_t);
    const std::vector<NFileCacheEntry> entries = ParseCacheFile(trial.bytes);
    // The empty test goes first because substr throws for fewer than four bytes. Those first four
    // bytes are not compared, and starts_with allows for bytes after the parsed records, so an
    // input that breaks off in a later record still passes.
    Require(entries.empty() || trial.bytes.substr(kCountSize).starts_with(FormatCacheFile(entries).substr(kCountSize)),
            "the records are written as they were read");
    return !entries.empty();
}

/// How many children each element has.
std::vector<unsigned> ShapeOf(NXmlDocument& document)
{
    std::vector<unsigned> shape;
    // An explicit stack in place of recursion, so deep nesting cannot exhaust the call stack. The
    // last child is visited first: <r><a/><b><c/></b></r> gives 2, 1, 0, 0 for r, b, c and a.
    // Counts in this order determine the shape of the tree, so comparing them is enough.
    for (std::vector<NXmlElement*> open = {document.GetRootElement()}; !open.empty();) {
        NXmlElement* const element = open.back();
        open.pop_back();
        Require(element->m_nChildCount == element->m_vecChildren.size(), "an element knows how many children it has");
        // An absent id gives an empty value, which is found in any text.
        Require(View(element->m_strAttributes).find(View(element->GetValue(L"id"))) != std::wstring_view::npos,
                "a value is a part of the attributes");
        shape.push_back(element->m_nChildCount);
        // Moves the cursor of the element first, so that the walk below also shows
        // GetFirstChildElement setting it back.
        document.FindElement(element, L"item");
        for (auto* child = document.GetFirstChildElement(element); child;
             child = document.GetNextSiblingElement(element)) {
            Require(child->m_pParent == element, "a child knows its parent");
            open.push_back(child);
        }
    }
    return shape;
}

bool ReadXml(const Trial& trial)
{
    NXmlDocument document;
    if (!document.Load(trial.file.c_str()))
        return false;
    // Must be taken before Parse, which replaces the tree.
    const std::vector<unsigned> shape = ShapeOf(document);
    Require(document.Parse(document.Generate().c_str()) && ShapeOf(document) == shape,
            "a tree has the same shape after storing and loading");
    // A root without children does not count as a document that was read.
    return shape.size() > 1;
}

/// Takes the first value out of `tree` and answers it, with the value of `same` under the same index or key; nothing
/// where there is none that a key would reach.
std::pair<NIJsonValue*, const NIJsonValue*> TakeFirst(NIJsonValue& tree, const NIJsonValue& same)
{
    NIJsonValue* held = nullptr;
    NIJsonValue* taken = nullptr;
    NIJsonValue* expected = nullptr;
    if (tree.IsType(NIJsonValue::TYPE_ARRAY)) {
        auto& array = static_cast<NJsonArrayValue&>(tree);
        // Get leaves the value in the tree, Remove hands it to the caller, and expected still
        // belongs to the other tree.
        if (array.Get(0, &held) && array.Remove(0, &taken))
            static_cast<const NJsonArrayValue&>(same).Get(0, &expected);
    } else if (tree.IsType(NIJsonValue::TYPE_MAP)) {
        auto& map = static_cast<NJsonMapValue&>(tree);
        // A key is a path, which a dot would split.
        const NString key = map.GetSize() > 0 ? *map.begin_keys() : NString();
        if (View(key).find(L'.') == std::wstring_view::npos && map.Get(key.c_str(), &held) &&
            map.Remove(key.c_str(), &taken))
            static_cast<const NJsonMapValue&>(same).Get(key.c_str(), &expected);
    }
    // Also catches a Remove that fails after Get has succeeded: held is set then and taken is
    // null.
    Require(taken == held, "a value taken out of its tree is the one that was in it");
    return {taken, expected};
}

bool ReadJson(const Trial& trial)
{
    // A file keeps most of its strings as their bytes, which are compared, copied and taken out as texts are.
    NJsonReader file;
    const bool loaded = file.Load(trial.file.c_str());
    NJsonReader reader;
    // The fenced text is a temporary whose memory is released once the condition has been
    // evaluated. A value that still pointed into it would fault in the checks below.
    if (!reader.Parse(FencedText(trial.bytes), false)) {
        Require(!loaded && !reader.GetValue(), "a text that is refused leaves no tree");
        return false;
    }

    const NIJsonValue* const value = reader.GetValue();
    const std::unique_ptr<NIJsonValue> copy(value->DeepCopy());
    // Equality is asked in both directions, since the two sides may hold their strings in
    // different forms.
    Require(copy && copy->Equals(value) && value->Equals(copy.get()), "a value equals its copy");
    if (loaded) {
        const std::unique_ptr<NIJsonValue> fileCopy(file.GetValue()->DeepCopy());
        Require(value->Equals(file.GetValue()) && file.GetValue()->Equals(value) && fileCopy && fileCopy->Equals(value),
                "a file and its text give the same value");
    }

    // What is taken out of a tree is the value that was in it, and stays what it was once the tree is gone.
    for (NJsonReader* tree : {&reader, &file}) {
        if (!tree->GetValue())
            continue;
        // The copy equals both trees, so it can supply the expected value for either, and it is
        // not touched by Clear.
        const auto [taken, expected] = TakeFirst(*tree->GetValue(), *copy);
        tree->Clear();
        // The caller owns what was taken out; comparing it after Clear shows that it needs nothing
        // of its former tree.
        const std::unique_ptr<NIJsonValue> kept(taken);
        Require(!kept || (expected && kept->Equals(expected) && expected->Equals(kept.get())),
                "a value taken out of its tree outlives it unchanged");
    }
    return true;
}

/// Each value follows a byte that tells its type.
void CopyValue(NDataInputStream& in, NDataOutputStream& out)
{
    enum { Boolean, Byte, Word, DWord, String, Gap, Types };
    // The remainder makes a type of whatever byte comes: 11 % 6 = 5 is a gap. What is written is
    // the reduced number, not the byte read.
    const unsigned char type = in.Read() % Types;
    // A gap leaves no trace in the output: the bytes 5, 2, 0, 0, 0 and the two skipped after them
    // are all dropped.
    if (type != Gap)
        out.Write(type);

    NAllocString text;
    switch (type) {
    case Boolean:
        out.WriteBoolean(in.ReadBoolean());
        break;
    case Byte:
        out.WriteByte(in.ReadByte());
        break;
    case Word:
        out.WriteWord(in.ReadWord());
        break;
    case DWord:
        out.WriteDWord(in.ReadDWord());
        break;
    case String:
        in.ReadString(text.ReleaseAndGetAddress());
        out.WriteString(text.c_str());
        break;
    default:
        Require(in.Skip(in.ReadDWord()) <= in.Available(), "skipping stops at the end");
    }
}

/// Nothing when the last value is cut short.
std::optional<std::string> CopyValues(const std::string& bytes)
{
    const NComPtr<NByteArrayInputStream> source(
        NByteArrayInputStream::CreateStream(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    const NComPtr<NByteArrayOutputStream> target(NByteArrayOutputStream::CreateStream());
    NDataInputStream in(source.Get());
    NDataOutputStream out(target.Get());
    // Skip(0) answers the current position without moving, and Available the whole size, so the
    // loop ends at the last byte or at the first error.
    while (!in.HasError() && in.Skip(0) < in.Available())
        CopyValue(in, out);
    if (in.HasError())
        return std::nullopt;
    return std::string(target->toByteArray(), target->toByteArray() + target->Size());
}

bool ReadStream(const Trial& trial)
{
    const auto copy = CopyValues(trial.bytes);
    // A first copy may be shorter, as gaps go and a text ends at its first zero character. Copying
    // that copy must change nothing more.
    Require(!copy || (copy->size() <= trial.bytes.size() && CopyValues(*copy) == copy),
            "values are read as they were written");
    return copy.has_value();
}

/// Longer than the blocks in which it is expanded.
const std::string kGzipText = "A line that comes twice. A line that comes twice.\n" + std::string(20'000, '-');

bool ReadGzip(const Trial& trial)
{
    const fs::path output = support::WriteBytes(trial.product / L"temp/expanded", "old");
    const bool expanded = NGZip().ExpandFile2File(output.c_str(), trial.file.c_str()) == GZipResult::Done;
    // Throws if the file is gone, so the destination has to exist after a failure as well.
    const std::string text = ReadWholeFile(output.c_str()).value();
    // With the output removed, a temporary file that the expansion left behind would show in the
    // folder.
    Require(fs::remove(output) && fs::is_empty(output.parent_path()), "no other file is left");

    // Whatever was altered in a gzip file, a successful expansion may yield just the known text,
    // once or, from two members in a row, twice. Without the two leading bytes 1F 8B the file is
    // copied unchanged.
    if (!expanded)
        Require(text == "old", "a failure leaves the destination as it was");
    else if (trial.bytes.starts_with("\x1F\x8B"))
        Require(text == kGzipText || text == kGzipText + kGzipText, "damaged data is noticed");
    else
        Require(text == trial.bytes, "a file that is not compressed is copied");
    // A file that was merely copied does not count as one that was read.
    return expanded && text != trial.bytes;
}

struct MatchChecker : NIRegularExpressionGrepListener {
    bool OnMatch(NIRegularExpressionMatch* match) override
    {
        for (unsigned index = 0; index < match->GetCount(); ++index) {
            NAllocString group;
            match->GetString(index, group.ReleaseAndGetAddress());
            const size_t position = match->GetPosition(index);
            // A group that took no part is empty and its position is not looked at. The range test
            // comes before substr, which throws past the end. The result gathers over the matches
            // given to this checker.
            groupsAreInText &= View(group.c_str()).empty() ||
                               (position < text.size() && text.substr(position).starts_with(group.c_str()));
        }
        NAllocString formatted;
        // Called to exercise the format on this match; the result is not compared.
        match->Format(formatted.ReleaseAndGetAddress(), format);
        return true;
    }

    // Refers to text owned by the caller, which must outlive the checker, as must the format.
    std::wstring_view text;
    const wchar_t* format = nullptr;
    bool groupsAreInText = true;
};

/// The lines are the pattern, the text, the format, and two characters whose bits are the flags.
bool ReadRegex(const Trial& trial)
{
    // Giving up on a long text takes seconds, in which thousands of other inputs could be tried.
    constexpr size_t kLongestText = 16;

    std::istringstream lines(trial.bytes);
    const auto nextLine = [&](size_t longest = std::string::npos) {
        std::string line;
        std::getline(lines, line);
        return line.substr(0, longest);
    };
    const FencedText pattern(nextLine());
    // The limit counts bytes before decoding, so it can cut a character in two.
    const FencedText text(nextLine(kLongestText));
    const FencedText format(nextLine());
    // At the end of the input get returns -1, which the mask turns into 255: an absent character
    // sets each of the eight bits.
    const unsigned syntax = lines.get() & UCHAR_MAX;
    // The product moves the eight bits up to where the match flags begin. PreviousAvailable is
    // cleared because no text stands before the start.
    const unsigned flags = (lines.get() & UCHAR_MAX) * RegExMatch::NotLineStart & ~RegExMatch::PreviousAvailable;

    NRegularExpression expression;
    NComPtr<NIRegularExpressionMatch> match;
    if (FAILED(expression.Compile(pattern, syntax)) ||
        FAILED(expression.Search(text, match.ReleaseAndGetAddress(), flags)))
        return false;

    MatchChecker checker;
    checker.text = View(text);
    checker.format = format;
    // The match from Search is checked first, then those that Grep reports to the same checker.
    checker.OnMatch(match.Get());
    if (FAILED(expression.Grep(text, &checker)))
        return false;
    Require(checker.groupsAreInText, "a group is the text at its position");

    NAllocString replaced;
    Require(FAILED(expression.Replace(text, L"$&", replaced.ReleaseAndGetAddress(), flags)) ||
                checker.text == replaced.c_str(),
            "replacing each match by itself changes nothing");
    // GetLength is reached only after Match has succeeded and so filled the pointer. An expression
    // that gives up on the text counts as no failure.
    Require(FAILED(expression.Match(text, match.ReleaseAndGetAddress(), flags)) ||
                match->GetLength(0) == lstrlenW(text),
            "a whole match is as long as the text");
    return true;
}

} // namespace

std::vector<Reader> FormatReaders()
{
    const std::string gzip = standin::Gzip(kGzipText);
    // The first ten bytes of a gzip file are its fixed header. This one sets the flags 4, 8 and
    // 16, together 1C, for an extra field, a name and a comment, then supplies the three: two
    // bytes "ex" behind their length, and two texts ended by zeros. The compressed data follows
    // unchanged.
    const std::string gzipWithFields = "\x1F\x8B\x08\x1C\0\0\0\0\0\x0B\x02\0exname\0comment\0"s + gzip.substr(10);

    // Entries give a name, the function, a number, whole inputs and fragments. Literals with a
    // zero byte inside need the s suffix, or they would end there. The doubled gzip input is the
    // one whose text ReadGzip expects twice.
    return {
        {"ini",
         ReadIni,
         15,
         {"\xEF\xBB\xBF# top\r\n[General]\r\nName = "
          "\"名前\"\r\nWidth=-12\r\n\r\n[View]\r\n#Name=x\r\nFlag\r\nWidth=3\r\n",
          "loose=1\n[View]\nName=a=b\nName=second\n[Empty]\n[ general ]\nFlag=\"1\nwidth=7"},
         {"[", "]", "=", "#", "\n ", "\n [", "\n[General]\n", "[View]", "Name=", "\nWidth=", "]\n"}},
        {"cache",
         ReadCache,
         50,
         {FormatCacheFile({{L"C:\\a.ini", 1'700'000'000, L"[s]\nk=1", {}}, {L"b", -1, L"", {}}, {L"", 0, L"和", {}}})},
         {"\x78\x56\x34\x12", "\x01\0\0\0"s, "\x02\0\0\0"s, "\x03\x01\0\0"s, "\x04\x01\0\0"s, "\0\0\0\x80"s}},
        {"xml",
         ReadXml,
         15,
         {"<?xml version=\"1.0\"?>\r\n<!-- a > b --><root id=\"1\" name=\"&lt;和&gt;\">\r\n <item id=\"2\"/>"
          "<list><item>a &amp; b</item><item /></list>text</root>"},
         {"<", ">", "</", "/>", "<a>", "</a>", "<!--", "-->", "<?", "<![CDATA[", "&", "&amp;", " id=\"", "=\""}},
        {"json",
         ReadJson,
         50,
         {R"({"a": [1, -2.5e+3, true, false, null, {}], "b.c": {"d": "\u548c\x41\n\"\\\/"}, "b.": 0,})",
          R"([[0.1, 2147483647, -2147483648, 1E-9], "\b\f\r\t\v\ud83d\ude00", [],])", "-0.5"},
         {"[", "]", "{", "}", ",", ":", ".", "{\"a\":", "\"a.b\":0,", "[],", "\\u", "\\u0000", "\\x", "e", "e999",
          "-"}},
        {"stream",
         ReadStream,
         40,
         {"\0\1\1\xFF\2\x34\x12\4\3\0a\0b\0\x8C\x54\3\x78\x56\x34\x12\5\2\0\0\0..\4\0\0"s},
         {"\1", "\2", "\3", "\4", "\5", "\4\1\0"s, "\4\xFF\xFF", "\4\0\x80"s}},
        {"gz",
         ReadGzip,
         8,
         {gzip, gzipWithFields, gzip + gzip},
         {"\x1F\x8B", "\x1F\x8B\x08", "\x01\0\0\xFF\xFF"s, "\x03\0"s, "\x02", "\x1E"}},
        {"regex",
         ReadRegex,
         30,
         {"^(\\w+)@([a-z.]+)$\nme@site.example\n$2:$1\n\1\0"s, "(a|b)*?c{1,3}(?=d)d\\b|\\1\nabaccd ab\n$`$&$'$$\n\2\0"s,
          "(?:[^\\d\\s]|[[:digit:]])+(?!x)\\u548c?\nk9和 x\n$01$99\n\x08\x03"s,
          "(\\x41*)(\\cJ|.)\\2\\B\nAAbbc\n$\n\1\x20"s},
         {"(",           ")",       "()",      "(?:", "(?=", "(?!", "(?=a)", "[",   "]",   "[^",  "-",
          "[[:alpha:]]", "[[.a.]]", "[[=a=]]", "|",   "*",   "+",   "?",     "{",   "}",   "{2}", "{0,",
          "{9,}",        "^",       "$",       ".",   "\\1", "\\b", "\\c",   "\\u", "\\x", "\\W"}},
    };
}

} // namespace fuzz
