#include <norvane/formats/json_reader.h>

#include "repeat.h"
#include "support/host_test.h"
#include "support/import_hook.h"

#include <algorithm>
#include <clocale>
#include <cmath>

using namespace support;

namespace {

std::unique_ptr<NIJsonValue> Parsed(const std::wstring& text)
{
    NJsonReader reader;
    return std::unique_ptr<NIJsonValue>(reader.Parse(text.c_str(), false) ? reader.GetValue()->DeepCopy() : nullptr);
}

template <class Value>
std::optional<Value> Scalar(const std::wstring& text, bool (NIJsonValue::*getter)(Value*) const)
{
    Value value{};
    const auto parsed = Parsed(text);
    return parsed && (*parsed.*getter)(&value) ? std::optional(value) : std::nullopt;
}

bool Is(const NIJsonValue& value, const wchar_t* text)
{
    return value.Equals(Parsed(text).get());
}

TEST(JsonReader, IsLenientAboutCommasAndStrictAboutTheRest)
{
    for (const wchar_t* text : {L"[1,]", L"{\"a\":1 , }", L" \t\r\n[ ]", L"{}", L"[] x", L"[\"a\nb\"]", L"truex"})
        EXPECT_TRUE(Parsed(text)) << testing::PrintToString(text);

    for (const wchar_t* text :
         {L"",        L"[,]",     L"[1,,]",       L"[1 2]",    L"[1}",         L"[1",      L"{\"a\" 1}", L"{\"a\":}",
          L"{a:1}",   L"{,}",     L"{\"a\"",      L"[truex]",  L"[tru]",       L"\f1",     L"01",        L"-01",
          L"1.",      L".5",      L"-",           L"1e",       L"1e+-1",       L"+1",      L"\"open",    L"\"\\",
          L"\"\\q\"", L"\"\\u12", L"\"\\u004g\"", L"\"\\x4\"", L"\"\\U0041\"", L"\xFEFF[]"})
        EXPECT_FALSE(Parsed(text)) << testing::PrintToString(text);
}

TEST(JsonReader, SaturatesIntegersAndReadsRealsInAnyLocale)
{
    const std::pair<const wchar_t*, int> integers[] = {
        {L"-0", 0},
        {L"2147483647", INT_MAX},
        {L"2147483648", INT_MAX},
        {L"-2147483648", INT_MIN},
        {L"-99999999999999999999999", INT_MIN},
    };
    for (const auto& [text, value] : integers) {
        EXPECT_EQ(Scalar(text, &NIJsonValue::GetAsInteger), value);
        EXPECT_EQ(Scalar(text, &NIJsonValue::GetAsReal), std::nullopt);
    }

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
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "German"));
    for (const auto& [text, value] : reals)
        EXPECT_EQ(Scalar(text, &NIJsonValue::GetAsReal), value);
    std::setlocale(LC_NUMERIC, "C");
}

TEST(JsonReader, DecodesEveryEscape)
{
    EXPECT_EQ(Scalar(LR"("a\"\/\\\b\f\n\r\t\v\x41\u30aB1\ud800\u0000z\\")", &NIJsonValue::GetAsString),
              L"a\"/\\\b\f\n\r\t\vAカ1\xD800z\\");
}

TEST(JsonReader, LimitsTheDepthOfBracketsAndOfDots)
{
    const auto nested = [](int depth, const wchar_t* core) { return Repeat(L"[", depth) + core + Repeat(L"]", depth); };
    const auto dotted = [](int depth, int dots) {
        return Repeat(L"{\"" + Repeat(L".", dots) + L"\":", depth) + L"1" + Repeat(L"}", depth);
    };
    const std::pair<std::wstring, bool> cases[] = {
        {nested(100, L"1"), false},  {nested(99, L"1"), true}, {nested(100'000, L""), false}, {nested(100, L""), true},
        {dotted(1, 100'000), false}, {dotted(99, 400), false}, {dotted(99, 5), true},
    };
    NJsonReader reader;
    for (const auto& [text, parses] : cases)
        EXPECT_EQ(reader.Parse(text.c_str(), true), parses) << text.size();
    EXPECT_TRUE(Is(*reader.GetValue(), dotted(99, 5).c_str()));
    EXPECT_FALSE(NJsonMapValue().SetInteger(Repeat(L".", 100'000).c_str(), 1));
}

TEST(JsonReader, KeepsItsTreeUntilAParseSucceedsOrACopyTakesIt)
{
    const TempFolder root;
    const fs::path file = root / L"値.json";
    NJsonReader reader;
    EXPECT_FALSE(reader.Load(file.c_str()));
    ASSERT_TRUE(reader.Load(WriteBytes(file, "[\"日本\"]").c_str()));
    for (const char* bytes : {"", "\xEF\xBB\xBF[]", "5", "[\xFF]", "[1,"})
        EXPECT_FALSE(reader.Load(WriteBytes(file, bytes).c_str())) << bytes;

    NJsonReader heir(reader);
    EXPECT_EQ(reader.GetValue(), nullptr);
    NJsonReader& same = heir;
    heir = same;
    EXPECT_TRUE(Is(*heir.GetValue(), L"[\"日本\"]"));
}

TEST(JsonReader, FailsWithoutALeakWhereverMemoryRunsOut)
{
    const wchar_t* const text = LR"({"a.b":[1,2.5,"s",null,{}],"c":true})";
    const auto expected = Parsed(text);
    bool parsed = false;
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

TEST(JsonValue, EqualsItsCopyAndNothingOfAnotherTypeKeyOrContent)
{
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
        for (const wchar_t* right : texts)
            EXPECT_EQ(Is(*reader.GetValue(), right), left == right) << testing::PrintToString(std::pair(left, right));
        EXPECT_FALSE(reader.GetValue()->Equals(nullptr));
    }
}

TEST(JsonMap, KeepsTheDotInTheKeysOfAPath)
{
    const auto parsed = Parsed(LR"({"a.b":1,"a":{"b":2},"Z":0,"Z":[],"\uFF21":0.5,"a.c.":"x"})");
    auto& map = static_cast<NJsonMapValue&>(*parsed);
    std::wstring keys;
    std::for_each(map.begin_keys(), map.end_keys(), [&](const NString& key) { keys.append(key.c_str()).append(L" "); });
    EXPECT_EQ(keys, L"Z a a. Ａ ");

    int number = 0;
    NString text;
    NJsonMapValue* inner = nullptr;
    EXPECT_TRUE(map.GetInteger(L"a.b", &number) && number == 1);
    EXPECT_TRUE(map.GetString(L"a.c.", &text) && text == L"x");
    EXPECT_TRUE(map.GetMap(L"a", &inner) && inner->GetInteger(L"b", &number) && number == 2);
    EXPECT_TRUE(map.GetArray(L"Z", nullptr) && map.GetReal(L"Ａ", nullptr) && map.HasKey(L"a."));
    EXPECT_FALSE(map.HasKey(L"a.b") || map.GetMap(L"Z", nullptr) || map.GetBoolean(L"a.b", nullptr));
    EXPECT_FALSE(map.Get(L"Z.x", nullptr) || map.Remove(L"Z.x", nullptr) || map.Set(L"null", nullptr));

    NIJsonValue* value = nullptr;
    EXPECT_TRUE(map.Get(L"a.b", &value) && map.Set(L"a.b", value) && map.Remove(L"a.c.", nullptr));
    ASSERT_TRUE(map.Remove(L"a.b", &value));
    EXPECT_TRUE(Is(*value, L"1"));
    delete value;
    EXPECT_EQ(map.GetSize(), 4u);

    map.Clear();
    EXPECT_TRUE(map.SetBoolean(L"x.y", true) && map.SetReal(L"x.z", 0.5) && map.SetString(L"s", L"t"));
    EXPECT_TRUE(Is(map, LR"({"s":"t","x.z":0.5,"x.y":true})"));
}

TEST(JsonArray, PadsWithNullsAndHandsRemovedValuesOver)
{
    NJsonArrayValue array;
    EXPECT_FALSE(array.Set(0, nullptr) || array.Add(nullptr) || array.Set(UINT_MAX, new NJsonMapValue));
    EXPECT_TRUE(array.Set(3, NIJsonValue::CreateIntegerValue(7)) && array.Set(1, new NJsonMapValue));
    EXPECT_TRUE(array.Add(NIJsonValue::CreateIntegerValue(7)));
    EXPECT_TRUE(Is(array, L"[null,{},null,7,7]"));
    EXPECT_TRUE(array.GetMap(1, nullptr) && array.GetInteger(4, nullptr));
    EXPECT_FALSE(array.GetArray(1, nullptr) || array.GetReal(4, nullptr) || array.Get(5, nullptr));

    const std::unique_ptr<NIJsonValue> firstSeven(array.begin()[3]);
    array.Remove(NJsonFundamentalValue(7));
    EXPECT_TRUE(Is(*firstSeven, L"7"));
    EXPECT_TRUE(array.Remove(0, nullptr));
    EXPECT_FALSE(array.Remove(3, nullptr));
    EXPECT_TRUE(Is(array, L"[{},null,7]"));
}

} // namespace
