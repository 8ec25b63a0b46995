/*
 * Tests which texts the JSON reader accepts, what its values answer, and what a tree costs and
 * does when memory, threads or the process end under it. Most tests build a tree with Parse or
 * Load, take parts out of it, destroy the reader and then read the parts, comparing trees by
 * Equals against a second text. HeapWatch counts blocks and makes allocations fail, so it must be
 * set up before the code it watches and its limit lifted before checks that may allocate. Tests
 * that end a process or use up its memory run their body in a child process and judge it by its
 * exit code.
 */
#include <norvane/formats/json_reader.h>

#include "repeat.h"
#include "support/host_test.h"
#include "support/import_hook.h"
#include "support/installation.h"

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace support;
using namespace std::literals;

namespace {

// The reader owns its tree and dies on return, so the caller gets a deep copy. Null stands for a
// text that does not parse. With false as the second argument a bare scalar such as 5 is accepted
// as the root.
std::unique_ptr<NIJsonValue> Parsed(const std::wstring& text)
{
    NJsonReader reader;
    return std::unique_ptr<NIJsonValue>(reader.Parse(text.c_str(), false) ? reader.GetValue()->DeepCopy() : nullptr);
}

// Gives nullopt both when the text does not parse and when the getter refuses the value's type, so
// a test can expect nullopt to show that an integer is no real.
template <class Value>
std::optional<Value> Scalar(const std::wstring& text, bool (NIJsonValue::*getter)(Value*) const)
{
    Value value{};
    const auto parsed = Parsed(text);
    return parsed && (*parsed.*getter)(&value) ? std::optional(value) : std::nullopt;
}

// An expected text that does not parse reaches Equals as null, which compares unequal, so a
// mistyped expectation fails the test instead of matching.
bool Is(const NIJsonValue& value, const wchar_t* text)
{
    return value.Equals(Parsed(text).get());
}

TEST(JsonReader, IsLenientAboutCommasAndStrictAboutTheRest)
{
    // Reading stops once the root is complete: "[] x" and "truex" pass because what follows the
    // root is not looked at. Inside an array the same word fails, since after true only a comma or
    // the bracket may come.
    for (const wchar_t* text : {L"[1,]", L"{\"a\":1 , }", L" \t\r\n[ ]", L"{}", L"[] x", L"[\"a\nb\"]", L"truex"})
        EXPECT_TRUE(Parsed(text)) << testing::PrintToString(text);

    // Only one comma may trail, and only after an element. A form feed is not white space, a
    // number has no leading zero and needs digits after its point and exponent, and a byte order
    // mark is refused.
    for (const wchar_t* text :
         {L"",        L"[,]",     L"[1,,]",       L"[1 2]",    L"[1}",         L"[1",      L"{\"a\" 1}", L"{\"a\":}",
          L"{a:1}",   L"{,}",     L"{\"a\"",      L"[truex]",  L"[tru]",       L"\f1",     L"01",        L"-01",
          L"1.",      L".5",      L"-",           L"1e",       L"1e+-1",       L"+1",      L"\"open",    L"\"\\",
          L"\"\\q\"", L"\"\\u12", L"\"\\u004g\"", L"\"\\x4\"", L"\"\\U0041\"", L"\xFEFF[]"})
        EXPECT_FALSE(Parsed(text)) << testing::PrintToString(text);
}

TEST(JsonReader, SaturatesIntegersAndReadsRealsInAnyLocale)
{
    // Values outside the range of int stop at its nearest end: 2147483648 gives INT_MAX, one less
    // than what was written.
    const std::pair<const wchar_t*, int> integers[] = {
        {L"-0", 0},
        {L"2147483647", INT_MAX},
        {L"2147483648", INT_MAX},
        {L"-2147483648", INT_MIN},
        {L"-99999999999999999999999", INT_MIN},
    };
    for (const auto& [text, value] : integers) {
        EXPECT_EQ(Scalar(text, &NIJsonValue::GetAsInteger), value);
        // An integer is not converted for a caller that asks for a real; the getter of another
        // type refuses.
        EXPECT_EQ(Scalar(text, &NIJsonValue::GetAsReal), std::nullopt);
    }

    // The exponent must be weighed together with the digits. A 1 with 400 zeros and e-1 is 10^399,
    // still too large for a double, so it gives infinity; 400 zeros after the point, then 1e1, is
    // 10^-400 and gives 0. Judging by the exponent or by the digits alone would go wrong.
    const std::pair<std::wstring, double> reals[] = {
        {L"0.1", 0.1},
        {L"1E+2", 100},
        {L"-2.05e-3", -2.05e-3},
        {L"5e-324", 5e-324},
        {L"-1e+999", -HUGE_VAL},
        {L"1e-99999999999", 0},
        {L"1" + Repeat(L"0", 400) + L"e-1", HUGE_VAL},
        {L"0." + Repeat(L"0", 400) + L"1e1", 0},
    };
    // German writes the decimal point as a comma, so a conversion that follows the C locale would
    // stop at the point of 0.1 and read 0. The assertion makes sure that the locale was really
    // set.
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "German"));
    for (const auto& [text, value] : reals)
        EXPECT_EQ(Scalar(text, &NIJsonValue::GetAsReal), value);
    // The locale belongs to the whole process, and later tests would run under it.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(JsonReader, DecodesEveryEscapeInLoadAndParseAlike)
{
    const std::string escapes = R"(a\"\/\\\b\f\n\r\t\v\x41\u30aB1\ud800\u0000z\x00\\)";
    const std::wstring decoded = L"a\"/\\\b\f\n\r\t\vAカ1\xD800"s + L'\0' + L'z' + L'\0' + L'\\';
    // Among plain letters, a file's string is kept as its bytes, and decoded when asked for.
    const std::string plain(40, 'p');
    const std::string escaped = "[\"" + escapes + "\", \"" + plain + escapes + plain + "\"]";
    const TempFolder root;
    NJsonReader parsed, loaded;
    // Widening byte by byte gives the right text only because the escaped source is pure ASCII.
    ASSERT_TRUE(parsed.Parse(std::wstring(escaped.begin(), escaped.end()).c_str(), true));
    ASSERT_TRUE(loaded.Load(WriteBytes(root / L"escapes.json", escaped).c_str()));
    for (const NJsonReader* reader : {&parsed, &loaded}) {
        const auto& array = static_cast<const NJsonArrayValue&>(*reader->GetValue());
        const std::wstring padding(plain.begin(), plain.end());
        for (const auto& [index, expected] : {std::pair(0u, decoded), std::pair(1u, padding + decoded + padding)}) {
            NString text;
            ASSERT_TRUE(array.GetString(index, &text));
            // The length is passed because the string holds zeros; taken from the pointer alone,
            // it would end before the z.
            EXPECT_EQ(std::wstring(text.c_str(), text.GetLength()), expected);
            // The copy keeps every code unit too.
            const std::unique_ptr<NIJsonValue> copy(array.begin()[index]->DeepCopy());
            EXPECT_TRUE(copy && copy->Equals(array.begin()[index]) && array.begin()[index]->Equals(copy.get()) &&
                        copy->GetAsString(&text) && text.GetLength() == expected.size());
        }
    }
    // Compared both ways, because the parsed and the loaded tree may hold the same string in
    // different forms and either may be the one that is asked.
    EXPECT_TRUE(parsed.GetValue()->Equals(loaded.GetValue()) && loaded.GetValue()->Equals(parsed.GetValue()));
}

TEST(JsonReader, LimitsTheDepthOfBracketsAndOfDots)
{
    // A scalar counts as a level of its own: 100 brackets around nothing make 100 levels and
    // parse, while 100 brackets around a 1 make 101 and do not.
    const auto nested = [](int depth, const wchar_t* core) { return Repeat(L"[", depth) + core + Repeat(L"]", depth); };
    // Builds maps nested depth times whose keys are nothing but dots. As a dot in a name leads
    // into a further map, the dots deepen the tree without any bracket in the text.
    const auto dotted = [](int depth, int dots) {
        return Repeat(L"{\"" + Repeat(L".", dots) + L"\":", depth) + L"1" + Repeat(L"}", depth);
    };
    // The dotted cases stay within the bracket limit, so it is the dots that decide: 99 levels of
    // 5 dots, 495 in all, parse, and 99 levels of 400 dots, 39,600 in all, do not.
    const std::pair<std::wstring, bool> cases[] = {
        {nested(100, L"1"), false},  {nested(99, L"1"), true}, {nested(100'000, L""), false}, {nested(100, L""), true},
        {dotted(1, 100'000), false}, {dotted(99, 400), false}, {dotted(99, 5), true},
    };
    NJsonReader reader;
    for (const auto& [text, parses] : cases)
        EXPECT_EQ(reader.Parse(text.c_str(), true), parses) << text.size();
    // Relies on the last case being one that parses. Building the expected tree also sends a deep
    // copy through the deepest tree that is accepted, and Equals then walks both.
    EXPECT_TRUE(Is(*reader.GetValue(), dotted(99, 5).c_str()));
    // A path given to a setter is bound by a limit as well, not only the names in a text.
    EXPECT_FALSE(NJsonMapValue().SetInteger(Repeat(L".", 100'000).c_str(), 1));
}

TEST(JsonReader, KeepsItsTreeUntilAParseSucceedsOrACopyTakesIt)
{
    const TempFolder root;
    const fs::path file = root / L"値.json";
    NJsonReader reader;
    // The file does not exist yet, so this is a load that fails with no tree to keep.
    EXPECT_FALSE(reader.Load(file.c_str()));
    ASSERT_TRUE(reader.Load(WriteBytes(file, "[\"日本\"]").c_str()));
    // Each of these must fail and leave the tree of the earlier load in place: an empty file, a
    // byte order mark, a bare scalar as the root, a byte outside any string that is not UTF-8, and
    // an array left open.
    for (const char* bytes : {"", "\xEF\xBB\xBF[]", "5", "[\xFF]", "[1,"})
        EXPECT_FALSE(reader.Load(WriteBytes(file, bytes).c_str())) << bytes;

    // Copying a reader moves its tree: the source is left with none, and the two never share one.
    NJsonReader heir(reader);
    EXPECT_EQ(reader.GetValue(), nullptr);
    NJsonReader& same = heir;
    // An assignment to itself must not free the tree that it is about to take.
    heir = same;
    EXPECT_TRUE(Is(*heir.GetValue(), L"[\"日本\"]"));
}

TEST(JsonReader, LoadsUtf8AsTheSystemDecodesIt)
{
    // Puts long runs of ASCII between characters of two and four bytes and ends with an escape, so
    // that one string needs both plain copying and decoding, at changing offsets.
    const std::string longText =
        "\xC3\xA9" + std::string(100, 'a') + "\xF0\x9F\x98\x80" + std::string(70, 'b') + "\\u00e9";
    // Each text is loaded as bytes and also parsed after the system has decoded it, and both must
    // agree. The last two carry an explicit length to keep their zero: a document ends at a zero,
    // so the string cut by it fails, while the array closed before it parses.
    const std::string cases[] = {
        "[\"plain\", \"caf\xC3\xA9\", \"\xE6\x97\xA5\xE6\x9C\xAC\", \"\xF0\x9F\x98\x80\", "
        "\"\xEF\xBF\xBF\xF4\x8F\xBF\xBF\"]",
        "{\"\xC3\xA9.\xE6\x97\xA5\": \"\\u00e9\xC3\xA9\\/\", \"k\": [\"" + longText + "\"]}",
        // Bytes that are not UTF-8: a stray continuation, sequences cut short by a quote or by text, overlong forms,
        // surrogates, what lies beyond U+10FFFF, and bytes that UTF-8 never uses.
        "[\"a\x80\"]",
        "[\"\xE3\x81\"]",
        "[\"\xE3\x81z\"]",
        "[\"\xF0\x9F\x98\"]",
        "[\"\xC0\x80\"]",
        "[\"\xE0\x80\xAF\"]",
        "[\"\xF0\x80\x80\xAF\"]",
        "[\"\xED\xA0\x80\"]",
        "[\"\xED\xBF\xBF\"]",
        "[\"\xF4\x90\x80\x80\"]",
        "[\"\xF5\x80\x80\x80\"]",
        "{\"\xFF\": 1}",
        "[\"" + longText + "\xE3\"]",
        // Elsewhere such bytes end the document where they stand, and after the root nothing is read.
        "[\xC3\xA9]",
        "[1]\xFF",
        "[\"a",
        std::string("[\"a\0b\"]", 7),
        std::string("[1]\0x", 5),
    };
    const TempFolder root;
    for (const std::string& bytes : cases) {
        std::wstring text(bytes.size(), L'\0');
        // With no flags the system replaces malformed sequences instead of failing. One code unit
        // per byte is room enough, since no byte of UTF-8 yields more than one.
        text.resize(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), bytes.size(), text.data(), text.size()));
        NJsonReader decoded, loaded;
        const bool parses = decoded.Parse(text.c_str(), true);
        // The result is compared as well as the tree: a file may load only where its decoded text
        // parses.
        EXPECT_EQ(loaded.Load(WriteBytes(root / L"doc.json", bytes).c_str()), parses) << testing::PrintToString(bytes);
        if (parses) {
            EXPECT_TRUE(decoded.GetValue()->Equals(loaded.GetValue())) << testing::PrintToString(bytes);
        }
    }
}

// Builds the same members twice, once through Set and once through a text, and expects equal maps.
// Each value is an array holding its own number, so a duplicate name that keeps the wrong member
// shows up.
TEST(JsonReader, StoresMembersAsSetStoresThemInEveryObject)
{
    // Past a few hundred entries a container is made before its end, which takes them another way.
    for (const int count : {3, 300, 1000}) {
        std::vector<std::pair<std::wstring, int>> members;
        // Gives names out of order and some of them twice. With 300 members, "3" comes at i = 6,
        // from i - 3, and again at i = 219, where 219 * 37 leaves 3.
        for (int i = 0; i < count; ++i)
            members.emplace_back(std::to_wstring(i % 7 == 6 ? i - 3 : (i * 37) % count), i);
        // The later member of a name must win, so "1" ends up holding -5. The dotted names go by
        // way of inner maps, and an empty name is a name like any other.
        members.emplace_back(L"a.b", -1);
        members.emplace_back(L"a.", -2);
        members.emplace_back(L"a.b", -3);
        members.emplace_back(L"", -4);
        members.emplace_back(L"1", -5);

        std::wstring text = L"{";
        NJsonMapValue expected;
        for (const auto& [name, value] : members) {
            text += L"\"" + name + L"\":[" + std::to_wstring(value) + L"],";
            // The map owns the array once Set has taken it, so nothing here deletes it.
            auto* const array = new NJsonArrayValue;
            array->Add(NIJsonValue::CreateIntegerValue(value));
            ASSERT_TRUE(expected.Set(name.c_str(), array));
        }
        // Overwrites the comma after the last member with the closing brace.
        text.back() = L'}';

        NJsonReader reader;
        ASSERT_TRUE(reader.Parse(text.c_str(), true)) << count;
        EXPECT_TRUE(expected.Equals(reader.GetValue())) << count;
        EXPECT_EQ(static_cast<NJsonMapValue*>(reader.GetValue())->GetSize(), expected.GetSize()) << count;

        // The closing 2 follows a trailing comma, so the array has count + 1 elements. The checks
        // look at the last two, which are the ones that come after any early making of the
        // container.
        text = L"[" + Repeat(L"[1,\"s\"],", count) + L"2]";
        ASSERT_TRUE(reader.Parse(text.c_str(), true));
        const auto& array = static_cast<NJsonArrayValue&>(*reader.GetValue());
        EXPECT_EQ(array.GetSize(), count + 1u);
        EXPECT_TRUE(Is(*array.begin()[count - 1], L"[1,\"s\"]") && Is(*array.begin()[count], L"2"));
    }
}

TEST(JsonValue, OutlivesItsTreeOnAnyThread)
{
    // Declared first so that it is watching before the reader takes its first block.
    HeapWatch heap;
    std::unique_ptr<NIJsonValue> kept;
    NString text;
    {
        NJsonReader reader;
        ASSERT_TRUE(reader.Parse(LR"({"list":[1,"short",{"deep":[true]}],"name":"a name","id":5})", true));
        auto& map = static_cast<NJsonMapValue&>(*reader.GetValue());
        NIJsonValue* value = nullptr;
        ASSERT_TRUE(map.Remove(L"list", &value));
        // Remove hands the value over to the caller, who must delete it; the reader's end no
        // longer touches it.
        kept.reset(value);
        ASSERT_TRUE(map.GetString(L"name", &text));
    }
    EXPECT_TRUE(Is(*kept, LR"([1,"short",{"deep":[true]}])"));
    // The value is freed on a thread that did not make it, so its memory must not be tied to the
    // thread of the reader.
    std::thread([&] { kept.reset(); }).join();

    // The text is all that is left of the tree, and it still holds memory of its own.
    EXPECT_GT(heap.LiveBlocks(), 0);
    NString appended = text;
    // Appending to a copy must not write into characters that the first string still uses.
    appended += L'!';
    EXPECT_STREQ(appended.c_str(), L"a name!");
    EXPECT_STREQ(text.c_str(), L"a name");
    // Both strings must let go before the count can reach zero, which shows that nothing else of
    // the tree was left behind.
    text = NString();
    appended = NString();
    EXPECT_EQ(heap.LiveBlocks(), 0);
}

// Differs from 1 and from WAIT_TIMEOUT, the codes of the other ways in which the child can end
// here.
constexpr UINT kExitedAtWork = 0x5A17;

/// Loads a plug-in that frees a tree of its own when it is unloaded, sets threads parsing, and ends the process with
/// kExitedAtWork while they are at it: the exit ends them wherever they are, the pool's locks included.
void ExitWhileThreadsParse()
{
    constexpr int kThreads = 8, kEachAtLeast = 20;
    // The module is loaded before any thread starts and is not released, so its tree is freed only
    // during the exit.
    if (!LoadLibraryW((InstallationRoot() / L"bin" / L"JsonKeeper.fx").c_str()))
        ExitProcess(1);
    // Static, because the detached threads go on using it until the process ends, whatever becomes
    // of this function's frame.
    static std::atomic<int> parsed = 0;
    for (int i = 0; i < kThreads; ++i) {
        std::thread([] {
            // Small maps, as the plug-in's tree has: their pieces share blocks with it.
            std::wstring text = L"[";
            for (int map = 0; map < 8; ++map)
                text += L"{\"id\":" + std::to_wstring(map) + L",\"name\":\"n\",\"ok\":true},";
            text.back() = L']';
            for (;;) {
                NJsonReader reader;
                // Adds 1 only for a parse that succeeds; if none did, the loop below would not
                // end.
                parsed += reader.Parse(text.c_str(), true);
            }
        }).detach();
    }
    // Waits for 160 parses over all threads together, so that the exit comes while they are in
    // full work. A single thread may have done fewer than its 20.
    while (parsed < kThreads * kEachAtLeast)
        SwitchToThread();
    // ExitProcess first ends the other threads and only then lets the modules clean up. A lock
    // held by a thread at that moment is not released by it any more, and the plug-in's tree must
    // still be freed.
    ExitProcess(kExitedAtWork);
}

TEST(JsonReader, LetsAHostExitWhateverItsThreadsWereDoing)
{
    Installation installation;
    // The child loads the plug-in from its installation's bin folder, so it has to be there before
    // the first start.
    CopyFileW(ExecutablePath().replace_filename(L"JsonKeeper.fx").c_str(),
              (installation.Bin() / L"JsonKeeper.fx").c_str(), FALSE);
    // Only a bound for the failure: a host that does not exit spins for ever.
    constexpr DWORD kMostMs = 30'000;
    // The moment at which the threads are stopped is a matter of chance, hence 24 exits, in six
    // rounds of four at once.
    constexpr int kExits = 24, kAtOnce = 4;
    for (int exit = 0; exit < kExits; exit += kAtOnce) {
        std::vector<HANDLE> processes;
        for (int i = 0; i < kAtOnce; ++i)
            processes.push_back(installation.Start(ExitWhileThreadsParse));
        for (const HANDLE process : processes) {
            ASSERT_NE(process, nullptr);
            DWORD code = 0;
            // A child that hangs is ended with WAIT_TIMEOUT as its exit code, which then appears
            // in the failed comparison.
            if (WaitForSingleObject(process, kMostMs) == WAIT_TIMEOUT)
                TerminateProcess(process, WAIT_TIMEOUT);
            // TerminateProcess returns before the process is gone, and the exit code is final only
            // after that.
            WaitForSingleObject(process, INFINITE);
            GetExitCodeProcess(process, &code);
            CloseHandle(process);
            EXPECT_EQ(code, kExitedAtWork) << "exit " << exit;
        }
    }
}

TEST(JsonValue, IsHandedOverItselfWithAllThatWasTakenFromItBefore)
{
    NJsonReader reader;
    ASSERT_TRUE(reader.Parse(LR"({"id":5,"list":[1,"short",{"deep":["text"]}]})", true));
    auto& map = static_cast<NJsonMapValue&>(*reader.GetValue());
    NIJsonValue *id = nullptr, *list = nullptr, *first = nullptr, *removedId = nullptr, *removedList = nullptr;
    NIJsonValue* removedFirst = nullptr;
    NJsonMapValue* deep = nullptr;
    // Get lends pointers that the tree still owns. They are taken before anything is removed, and
    // the rest of the test checks that they stay good.
    ASSERT_TRUE(map.Get(L"id", &id) && map.Get(L"list", &list));
    auto& array = static_cast<NJsonArrayValue&>(*list);
    ASSERT_TRUE(array.Get(0, &first) && array.GetMap(2, &deep));
    const NJsonMapValue::key_iterator key = deep->begin_keys();

    // The element leaves the list before the list leaves the map, so values come loose at both
    // levels. All three must come out as the very objects lent before, not as copies at another
    // address.
    ASSERT_TRUE(array.Remove(0, &removedFirst) && map.Remove(L"id", &removedId) && map.Remove(L"list", &removedList));
    const std::unique_ptr<NIJsonValue> keptFirst(removedFirst), keptId(removedId), keptList(removedList);
    EXPECT_TRUE(removedFirst == first && removedId == id && removedList == list);
    // From here on the tree is gone, and what follows reads only through the earlier pointers and
    // the key iterator, which the removed values must keep alive.
    reader.Clear();

    NString text;
    NJsonArrayValue* inner = nullptr;
    EXPECT_TRUE(Is(*first, L"1") && Is(*id, L"5") && Is(*list, LR"(["short",{"deep":["text"]}])"));
    EXPECT_TRUE(key == deep->begin_keys() && *key == L"deep");
    EXPECT_TRUE(deep->GetArray(L"deep", &inner) && inner->GetString(0, &text) && text == L"text");
}

/// What the process's heaps hold, with what each block costs them beside its bytes.
long long HeapBytes()
{
    // Signed, since the tests subtract one reading from another.
    long long bytes = 0;
    for (const HANDLE heap : ProcessHeaps())
        bytes += BusyHeapBytes(heap);
    return bytes;
}

TEST(JsonReader, MakesSmallTreesSmallAndKeepsNoneOfATreeWithAValueTakenOutOfIt)
{
    constexpr int kDocuments = 1000;
    const wchar_t* const object = LR"({"id":1,"name":"x","tags":["a"],"ok":true})";
    enum class Kept { Tree, Value, Text };
    const struct {
        const wchar_t* text;
        Kept kept;
        const wchar_t* path;
        long long most;
    } cases[] = {
        {L"[1]", Kept::Tree, nullptr, 400},  {object, Kept::Tree, nullptr, 1200}, {object, Kept::Value, L"id", 200},
        {object, Kept::Value, L"tags", 400}, {object, Kept::Text, L"name", 200},
    };
    for (const auto& [text, kept, path, most] : cases) {
        // All three vectors have their full size before the first reading, so their own storage is
        // not counted against the documents.
        std::vector<NJsonReader> readers(kDocuments);
        std::vector<std::unique_ptr<NIJsonValue>> values(kDocuments);
        std::vector<NString> texts(kDocuments);
        const long long before = HeapBytes();
        for (int i = 0; i < kDocuments; ++i) {
            ASSERT_TRUE(readers[i].Parse(text, true));
            // Here the reader itself is what is kept, so its tree stays until the second reading.
            if (kept == Kept::Tree)
                continue;
            auto& map = static_cast<NJsonMapValue&>(*readers[i].GetValue());
            NIJsonValue* value = nullptr;
            if (kept == Kept::Value) {
                ASSERT_TRUE(map.Remove(path, &value));
                values[i].reset(value);
            } else {
                ASSERT_TRUE(map.GetString(path, &texts[i]));
            }
            // With the tree cleared, only the removed value or the text may still hold memory. A
            // whole tree of this object may take up to 1200 bytes, so a limit of 200 leaves little
            // room for its other parts.
            readers[i].Clear();
        }
        // An average over 1000 documents, which spreads the cost of blocks shared between them.
        EXPECT_LE((HeapBytes() - before) / kDocuments, most) << testing::PrintToString(std::pair(text, path));
    }

    // Values kept from a large document after it is gone hold only themselves, whether it was parsed or loaded.
    std::string large = "[";
    for (int i = 0; i < 20'000; ++i)
        large += "{\"id\":" + std::to_string(i) + ",\"name\":\"item " + std::to_string(i) + "\"},";
    large += "{}]";
    const TempFolder root;
    const std::wstring file = WriteBytes(root / L"large.json", large);
    for (const bool load : {false, true}) {
        // One item in eight gives up its id, 2500 in all. Kept values so far apart would hold much
        // of the document if each one kept its surroundings alive.
        std::vector<std::unique_ptr<NIJsonValue>> ids(20'000 / 8);
        const long long before = HeapBytes();
        {
            // Lives only within this block, so the second reading comes after the whole document
            // has been freed.
            NJsonReader reader;
            ASSERT_TRUE(load ? reader.Load(file.c_str())
                             : reader.Parse(std::wstring(large.begin(), large.end()).c_str(), true));
            auto& array = static_cast<NJsonArrayValue&>(*reader.GetValue());
            for (size_t i = 0; i < ids.size(); ++i) {
                NJsonMapValue* item = nullptr;
                NIJsonValue* id = nullptr;
                ASSERT_TRUE(array.GetMap(i * 8, &item) && item->Remove(L"id", &id));
                ids[i].reset(id);
            }
        }
        EXPECT_LE((HeapBytes() - before) / static_cast<long long>(ids.size()), 200) << load;
        for (size_t i = 0; i < ids.size(); ++i) {
            int id = -1;
            // A small size is not enough: the values must also have kept their numbers after the
            // tree is gone.
            EXPECT_TRUE(ids[i]->GetAsInteger(&id) && id == static_cast<int>(i * 8));
        }
    }
}

TEST(JsonReader, MakesATreeAloneInItsProcessSmall)
{
    // The trees of a process share pooled blocks, so the first tree pays for the first block of each size it takes.
    // A heap that checks its blocks gives each room of its own beside it.
    if (const char* const debug = std::getenv("WINEDEBUG"); debug && std::strstr(debug, "warn+heap"))
        GTEST_SKIP() << "the heap checks its blocks";
    const struct {
        const wchar_t* text;
        long long most;
    } cases[] = {{L"[1]", 400}, {LR"({"id":1,"name":"x","tags":["a"],"ok":true})", 1200}};
    for (const auto& [text, most] : cases) {
        // On Windows a death test runs its statement in a new process, where no earlier tree has
        // filled the pool. The exit code carries both answers, and is 0 only if the text parsed
        // and the tree, still alive at the reading, kept within its limit.
        EXPECT_EXIT(
            {
                const long long before = HeapBytes();
                NJsonReader reader;
                const bool parsed = reader.Parse(text, true);
                const long long bytes = HeapBytes() - before;
                std::fprintf(stderr, "%lld bytes\n", bytes);
                std::exit(parsed && bytes <= most ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << testing::PrintToString(text);
    }
}

TEST(JsonValue, TakenFromALoadedFileHoldsOnlyItselfOnceItsTreeIsGone)
{
    // A file keeps most strings as their bytes, among the others of its tree, until one leaves it.
    const TempFolder root;
    std::string text = "{";
    // Only "name" has an escape; the other four strings are 100 letters each. A removed value that
    // kept them alive would hold 400 bytes of text alone, above the limit of 200.
    for (const char* key : {"a", "name", "b", "c", "d"})
        text +=
            "\"" + std::string(key) + "\":\"" + (*key == 'n' ? R"(caf\u00e9 au lait)" : std::string(100, *key)) + "\",";
    text += R"("id":1,"ok":true})";
    const std::wstring small = WriteBytes(root / L"small.json", text);
    constexpr int kDocuments = 1000;
    std::vector<std::unique_ptr<NIJsonValue>> kept(kDocuments);
    const long long before = HeapBytes();
    for (auto& value : kept) {
        NJsonReader reader;
        NIJsonValue* name = nullptr;
        // The reader ends with each round, so the name must leave its tree, and the file's bytes,
        // behind.
        ASSERT_TRUE(reader.Load(small.c_str()) &&
                    static_cast<NJsonMapValue*>(reader.GetValue())->Remove(L"name", &name));
        value.reset(name);
    }
    EXPECT_LE((HeapBytes() - before) / kDocuments, 200);

    // What a large one hands out reads the same after its tree is gone, on any thread.
    std::string large = "[";
    // Ends in a raw two-byte character, so the string is short but cannot be widened byte by byte.
    const auto name = [](size_t i) { return "item " + std::to_string(i) + " caf\xC3\xA9"; };
    for (size_t i = 0; i < 20'000; ++i)
        large += "{\"id\":" + std::to_string(i) + ",\"name\":\"" + name(i) + "\"},";
    large += "{}]";
    std::vector<std::unique_ptr<NIJsonValue>> values(20'000 / 8);
    std::vector<NString> texts(values.size());
    {
        NJsonReader reader;
        ASSERT_TRUE(reader.Load(WriteBytes(root / L"large.json", large).c_str()));
        auto& array = static_cast<NJsonArrayValue&>(*reader.GetValue());
        for (size_t i = 0; i < values.size(); ++i) {
            NJsonMapValue* item = nullptr;
            NIJsonValue* value = nullptr;
            // The text is taken before the value is removed, so each name leaves the tree twice,
            // once as a string and once as a value, and both are checked later.
            ASSERT_TRUE(array.GetMap(i * 8, &item) && item->GetString(L"name", &texts[i]) &&
                        item->Remove(L"name", &value));
            values[i].reset(value);
        }
    }
    std::thread([&] {
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string bytes = name(i * 8);
            std::wstring expected(bytes.size(), L'\0');
            // The expected text is decoded by the system, not by the reader under test.
            expected.resize(
                MultiByteToWideChar(CP_UTF8, 0, bytes.data(), bytes.size(), expected.data(), expected.size()));
            NString text;
            const std::unique_ptr<NIJsonValue> copy(values[i]->DeepCopy());
            EXPECT_TRUE(values[i]->GetAsString(&text) && text == expected.c_str() && texts[i] == expected.c_str()) << i;
            EXPECT_TRUE(copy && copy->Equals(values[i].get()) && values[i]->Equals(copy.get())) << i;
        }
        // Frees the values on this thread as well, not on the one that loaded them.
        values.clear();
    }).join();
}

// Allows 0, 1, 2 and more allocations in turn, so that each allocation of the load is once the
// first to fail.
TEST(JsonReader, LoadsAndHandsOverWithoutALeakWhereverMemoryRunsOut)
{
    const TempFolder root;
    const std::wstring file =
        WriteBytes(root / L"doc.json", R"({"k":["plain text","caf\u00e9 \n",1,null,{"a":"b"}],"c":"\u65e5\u672c"})");
    NJsonReader expected;
    ASSERT_TRUE(expected.Load(file.c_str()));
    NIJsonValue* expectedList = nullptr;
    ASSERT_TRUE(static_cast<NJsonMapValue*>(expected.GetValue())->Get(L"k", &expectedList));

    bool loaded = false;
    for (int allowed = 0; !loaded; ++allowed) {
        HeapWatch heap;
        heap.RunOutAfter(allowed);
        NJsonReader reader;
        loaded = reader.Load(file.c_str());
        // Lifts the limit before the checks, so that only the load runs short of memory.
        heap.RunOutAfter(MAXLONG);
        // One comparison covers both outcomes: a load that succeeds must give the whole tree, and
        // one that fails must not leave a tree that equals it.
        EXPECT_EQ(expected.GetValue()->Equals(reader.GetValue()), loaded) << allowed;
        reader.Clear();
        EXPECT_EQ(heap.LiveBlocks(), 0) << allowed;
    }

    // A string that finds no room to stand alone leaves its tree as it was, and still reads the same.
    for (int allowed = 0;; ++allowed) {
        HeapWatch heap;
        NJsonReader reader;
        ASSERT_TRUE(reader.Load(file.c_str()));
        // Loading has already allocated, so its count is noted in order to measure the hand-over
        // alone.
        const int loading = heap.Allocations();
        heap.RunOutAfter(allowed);
        NIJsonValue* value = nullptr;
        // Remove must succeed even when no further block can be had; lack of memory may change how
        // the value is held, not whether it is given.
        ASSERT_TRUE(static_cast<NJsonMapValue*>(reader.GetValue())->Remove(L"k", &value));
        reader.Clear();
        // Read before the limit is lifted. Only a count below the limit proves that nothing was
        // refused; an equal count could also mean that the next request failed.
        const bool allDone = heap.Allocations() - loading < allowed;
        heap.RunOutAfter(MAXLONG);
        EXPECT_TRUE(expectedList->Equals(value)) << allowed;
        delete value;
        EXPECT_EQ(heap.LiveBlocks(), 0) << allowed;
        if (allDone)
            break;
    }
}

constexpr UINT kAnsweredWithoutMemory = 0x0A11;
// Covers a dotted name, each scalar type, an empty map and an escape. The literal is raw, so the
// escape stays six ASCII characters for the reader to decode.
constexpr const wchar_t* kWithoutMemory = LR"({"a.b":[1,2.5,"s",null,{}],"c":true,"d":"long text \u00e9"})";

/// Takes all the address space and all that the heaps hold, for good: for a process that ends soon after.
void TakeAllMemory()
{
    constexpr SIZE_T kLargest = SIZE_T{1} << 30, kPage = 4096, kLargestBlock = SIZE_T{1} << 20;
    // Reserves the largest pieces first and halves the size at each refusal, down to a page. The
    // address space goes before the heaps are drained, since a heap could otherwise grow to meet
    // the requests below.
    for (SIZE_T size = kLargest; size >= kPage;) {
        if (!VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS))
            size /= 2;
    }
    HANDLE heaps[64];
    const DWORD heapCount = GetProcessHeaps(std::size(heaps), heaps);
    // The system may report more heaps than the array has room for, so both bounds are needed.
    for (DWORD i = 0; i < heapCount && i < std::size(heaps); ++i) {
        // Goes down to single bytes, to fill the small gaps too; after a refusal at size 1,
        // halving gives 0 and ends the loop.
        for (SIZE_T size = kLargestBlock; size >= 1;) {
            if (!HeapAlloc(heaps[i], 0, size))
                size /= 2;
        }
    }
}

// What the two threads share. Both events are manual-reset and start unset: the worker sets ready
// once it has all it needs, and the other thread sets go once memory is gone.
struct WithoutMemory {
    NJsonReader original;
    const HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
};

/// Copies, parses and loads once memory is gone, on a thread that has never thrown, and ends the process with
/// kAnsweredWithoutMemory when each call answered failure or the right tree.
DWORD WINAPI UseJsonOnceMemoryIsGone(void* argument)
{
    const WithoutMemory& shared = *static_cast<const WithoutMemory*>(argument);
    // The path and the readers are made before ready is set, while there is still memory for them.
    const std::wstring file = BodyArgument();
    NJsonReader parsed, loaded;
    SetEvent(shared.ready);
    WaitForSingleObject(shared.go, INFINITE);

    // A call may fail, but one that reports success must have given the whole tree.
    const auto isRight = [&](bool answer, const NIJsonValue* tree) {
        return !answer || shared.original.GetValue()->Equals(tree);
    };
    // The first failure of the thread, and later ones.
    const std::unique_ptr<NIJsonValue> copy(shared.original.GetValue()->DeepCopy());
    const bool right = isRight(copy != nullptr, copy.get()) &&
                       isRight(parsed.Parse(kWithoutMemory, true), parsed.GetValue()) &&
                       isRight(loaded.Load(file.c_str()), loaded.GetValue());
    // Ends the process at once, without the modules' unload code, which would have to run with no
    // memory left. The code 2 marks a wrong answer, as against the 1 for a set-up that failed.
    TerminateProcess(GetCurrentProcess(), right ? kAnsweredWithoutMemory : 2);
    return 0;
}

void StartUsingJsonAndTakeAllMemory()
{
    // Static, so that the worker can use it without a block from the heap and whatever this
    // function does.
    static WithoutMemory shared;
    if (!shared.original.Parse(kWithoutMemory, true))
        ExitProcess(1);
    // Under way before memory runs out, as a host's threads are.
    const HANDLE thread = CreateThread(nullptr, 0, UseJsonOnceMemoryIsGone, &shared, 0, nullptr);
    WaitForSingleObject(shared.ready, INFINITE);
    TakeAllMemory();
    SetEvent(shared.go);
    // The worker ends the process itself, so the exit below is reached only if that did not
    // happen.
    WaitForSingleObject(thread, INFINITE);
    ExitProcess(1);
}

TEST(JsonReader, AnswersFailureOnAThreadThatHasNeverThrownWhenMemoryIsGone)
{
    Installation installation;
    // Narrowing each character to a byte keeps the text whole, as it is pure ASCII.
    const std::wstring file = WriteBytes(installation.Root() / L"doc.json",
                                         std::string(kWithoutMemory, kWithoutMemory + std::wcslen(kWithoutMemory)));
    const HANDLE process = installation.Start(StartUsingJsonAndTakeAllMemory, file);
    ASSERT_NE(process, nullptr);
    WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    // An exception that finds no memory for the thread's own storage ends the process where it is thrown.
    EXPECT_EQ(code, kAnsweredWithoutMemory);
}

TEST(JsonReader, FailsWithoutALeakWhereverMemoryRunsOut)
{
    const wchar_t* const text = LR"({"a.b":[1,2.5,"s",null,{}],"c":true})";
    // Made before any limit is set, so the tree to compare with is complete.
    const auto expected = Parsed(text);
    bool parsed = false;
    // The loop ends at the first count that suffices; each smaller count must fail cleanly,
    // without a tree equal to the expected one and without a block left over.
    for (int allowed = 0; !parsed; ++allowed) {
        HeapWatch heap;
        heap.RunOutAfter(allowed);
        NJsonReader reader;
        parsed = reader.Parse(text, true);
        EXPECT_EQ(expected->Equals(reader.GetValue()), parsed);
        reader.Clear();
        EXPECT_EQ(heap.LiveBlocks(), 0) << allowed;
    }
}

TEST(JsonValue, IsHandedOverWholeWhereverMemoryRunsOut)
{
    const wchar_t* const text = LR"({"k":[1,"s",{"a":null,"b":{"c":2.5}},[],{}]})";
    const auto expected = Parsed(LR"([1,"s",{"a":null,"b":{"c":2.5}},[],{}])");
    int parsing = 0;
    {
        const HeapWatch heap;
        NJsonReader reader;
        ASSERT_TRUE(reader.Parse(text, true));
        // Counts what a parse takes by itself, so that the rounds below can let it succeed and run
        // short only afterwards.
        parsing = heap.Allocations();
    }
    for (int allowed = 0;; ++allowed) {
        HeapWatch heap;
        // In the first round the parse uses up the whole allowance and the hand-over gets nothing;
        // each later round grants it one allocation more.
        heap.RunOutAfter(parsing + allowed);
        NJsonReader reader;
        ASSERT_TRUE(reader.Parse(text, true));
        NIJsonValue* value = nullptr;
        ASSERT_TRUE(static_cast<NJsonMapValue*>(reader.GetValue())->Remove(L"k", &value));
        // The tree goes before the value is read, so anything the value had only borrowed from it
        // would be lost.
        reader.Clear();
        EXPECT_TRUE(expected->Equals(value)) << allowed;
        delete value;
        EXPECT_EQ(heap.LiveBlocks(), 0) << allowed;
        // Fewer allocations than allowed means that none was refused, and there is nothing more to
        // try.
        if (heap.Allocations() < parsing + allowed)
            break;
    }

    // A text that finds no room for a copy of its own is handed out all the same, in the block of its tree.
    NJsonReader reader;
    NJsonArrayValue* array = nullptr;
    NString string;
    ASSERT_TRUE(reader.Parse(text, true) && static_cast<NJsonMapValue*>(reader.GetValue())->GetArray(L"k", &array));
    HeapWatch heap;
    heap.RunOutAfter(0);
    EXPECT_TRUE(array->GetString(1, &string) && string == L"s");
}

TEST(JsonValue, EqualsItsCopyAndNothingOfAnotherTypeKeyOrContent)
{
    // Neighbours differ in one respect: the type (1 and 1.0), the case of a letter, the length,
    // the key, or the value. A dotted name must not equal the nested map it resembles.
    const wchar_t* const texts[] = {
        L"null",
        L"false",
        L"true",
        L"0",
        L"1",
        L"1.0",
        L"\"\"",
        L"\"a\"",
        L"\"A\"",
        L"[]",
        L"[1]",
        L"[1,1]",
        L"[2]",
        L"{}",
        L"{\"a\":1}",
        L"{\"b\":1}",
        L"{\"a\":2}",
        L"{\"a.b\":1}",
        L"{\"a\":{\"b\":1}}",
        L"{\"a\":1,\"b\":1}",
    };
    for (const wchar_t* left : texts) {
        NJsonReader reader;
        ASSERT_TRUE(reader.Parse(left, false));
        // Comparing the pointers is enough to tell a text from the others, since both loops run
        // over the same array.
        for (const wchar_t* right : texts)
            EXPECT_EQ(Is(*reader.GetValue(), right), left == right) << testing::PrintToString(std::pair(left, right));
        EXPECT_FALSE(reader.GetValue()->Equals(nullptr));
    }

    // A string of a caller's own class is compared by its text.
    class OwnString : public NIJsonValue {
    public:
        OwnString() : NIJsonValue(TYPE_STRING) {}
        bool GetAsString(NString* out) const override
        {
            if (out)
                *out = L"a";
            return true;
        }
    };
    const OwnString own;
    // The type tag says string, but the object is not the library's own string class, so Equals
    // has to ask its getter for the text instead of casting.
    EXPECT_TRUE(NJsonStringValue(L"a").Equals(&own) && !NJsonStringValue(L"b").Equals(&own));
}

TEST(JsonValue, ComparesTheStringsOfAFileWhereverMemoryRunsOut)
{
    // Texts that a file spells apart, with escapes, surrogates and zeros, among those kept as their bytes.
    const std::string strings[] = {
        "Abcdef", R"(\u0041bcdef)", "Abcdeg", "Abcde", "\xF0\x9F\x98\x80xy", R"(\ud83d\ude00xy)", R"(a\u0000bcd)", "",
        "x",
    };
    std::string text = "[";
    for (const std::string& string : strings)
        text += "\"" + string + "\",";
    text.back() = ']';
    const TempFolder root;
    NJsonReader reader;
    ASSERT_TRUE(reader.Load(WriteBytes(root / L"strings.json", text).c_str()));
    const auto& values = static_cast<const NJsonArrayValue&>(*reader.GetValue());
    std::vector<std::wstring> texts;
    std::vector<std::unique_ptr<NIJsonValue>> own;
    for (const NIJsonValue* value : values) {
        NString string;
        ASSERT_TRUE(value->GetAsString(&string));
        // Taken with its length, because one of the strings holds a zero.
        texts.emplace_back(string.c_str(), string.GetLength());
        own.emplace_back(NIJsonValue::CreateNJsonStringValue(string));
    }

    HeapWatch heap;
    // Not one allocation is granted from here on, so the strings must be compared without first
    // decoding them into new memory.
    heap.RunOutAfter(0);
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = 0; j < texts.size(); ++j) {
            // The wide strings read earlier give the expected answer. Each pair is then tried as
            // file with file, file with own value, and own value with file.
            const bool same = texts[i] == texts[j];
            EXPECT_EQ(values.begin()[i]->Equals(values.begin()[j]), same) << i << " " << j;
            EXPECT_EQ(values.begin()[i]->Equals(own[j].get()), same) << i << " " << j;
            EXPECT_EQ(own[j]->Equals(values.begin()[i]), same) << i << " " << j;
        }
    }
}

TEST(JsonMap, KeepsTheDotInTheKeysOfAPath)
{
    // A name loses an escaped zero, which would end its key.
    const auto parsed = Parsed(LR"({"a.b":1,"a":{"b":2},"Z":0,"Z":[],"\uFF21":0.5,"a.c.":"x","b\u0000c":3})");
    auto& map = static_cast<NJsonMapValue&>(*parsed);
    std::wstring keys;
    // Walks the keys as they are stored, in the order of their code units: "Z" before "a", "a"
    // before "a.", and the wide letter last.
    std::for_each(map.begin_keys(), map.end_keys(), [&](const NString& key) { keys.append(key.c_str()).append(L" "); });
    EXPECT_EQ(keys, L"Z a a. bc Ａ ");

    int number = 0;
    NString text;
    NJsonMapValue* inner = nullptr;
    EXPECT_TRUE(map.GetInteger(L"a.b", &number) && number == 1);
    EXPECT_TRUE(map.GetInteger(L"bc", &number) && number == 3);
    EXPECT_TRUE(map.GetString(L"a.c.", &text) && text == L"x");
    EXPECT_TRUE(map.GetMap(L"a", &inner) && inner->GetInteger(L"b", &number) && number == 2);
    // The getters accept a null pointer, and then only tell whether a value of that type is there.
    EXPECT_TRUE(map.GetArray(L"Z", nullptr) && map.GetReal(L"Ａ", nullptr) && map.HasKey(L"a."));
    // HasKey looks for a stored key and does not follow a path, so "a.b" is not found although
    // GetInteger reads it.
    EXPECT_FALSE(map.HasKey(L"a.b") || map.GetMap(L"Z", nullptr) || map.GetBoolean(L"a.b", nullptr));
    EXPECT_FALSE(map.Get(L"Z.x", nullptr) || map.Remove(L"Z.x", nullptr) || map.Set(L"null", nullptr));

    NIJsonValue* value = nullptr;
    // Setting a value where it already stands must not free it, which the Remove below would show.
    // Remove with a null pointer drops the value.
    EXPECT_TRUE(map.Get(L"a.b", &value) && map.Set(L"a.b", value) && map.Remove(L"a.c.", nullptr));
    ASSERT_TRUE(map.Remove(L"a.b", &value));
    EXPECT_TRUE(Is(*value, L"1"));
    delete value;
    // The map under "a." has lost both of its members but still counts, beside "Z", "a", "bc" and
    // the wide letter.
    EXPECT_EQ(map.GetSize(), 5u);

    map.Clear();
    EXPECT_TRUE(map.SetBoolean(L"x.y", true) && map.SetReal(L"x.z", 0.5) && map.SetString(L"s", L"t"));
    EXPECT_TRUE(Is(map, LR"({"s":"t","x.z":0.5,"x.y":true})"));
}

TEST(JsonArray, PadsWithNullsAndHandsRemovedValuesOver)
{
    NJsonArrayValue array;
    // Null is refused as a value, and so is an index of UINT_MAX, for which the size, index + 1,
    // would wrap round to 0.
    EXPECT_FALSE(array.Set(0, nullptr) || array.Add(nullptr) || array.Set(UINT_MAX, new NJsonMapValue));
    // Setting index 3 of an empty array fills 0 to 2 with nulls, and setting index 1 then replaces
    // one of them without changing the size.
    EXPECT_TRUE(array.Set(3, NIJsonValue::CreateIntegerValue(7)) && array.Set(1, new NJsonMapValue));
    EXPECT_TRUE(array.Add(NIJsonValue::CreateIntegerValue(7)));
    EXPECT_TRUE(Is(array, L"[null,{},null,7,7]"));
    EXPECT_TRUE(array.GetMap(1, nullptr) && array.GetInteger(4, nullptr));
    EXPECT_FALSE(array.GetArray(1, nullptr) || array.GetReal(4, nullptr) || array.Get(5, nullptr));

    // Removal by value takes the first equal element out without deleting it, so the caller has to
    // own it beforehand. Of the sevens at 3 and 4, the one at 3 leaves.
    const std::unique_ptr<NIJsonValue> firstSeven(array.begin()[3]);
    array.Remove(NJsonFundamentalValue(7));
    EXPECT_TRUE(Is(*firstSeven, L"7"));
    EXPECT_TRUE(array.Remove(0, nullptr));
    // After the two removals three elements are left, so index 3 is just past the end.
    EXPECT_FALSE(array.Remove(3, nullptr));
    EXPECT_TRUE(Is(array, L"[{},null,7]"));
}

} // namespace
