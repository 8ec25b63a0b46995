/*
 * Checks how NDispatchHelper turns the arguments of an Invoke call into plain unsigned longs, as
 * directed by a signature of type names separated by blanks. Call builds the DISPPARAMS and the
 * output arrays and parses in its constructor, so the tests only look at its fields afterwards.
 * The last test goes on to ResolveByRef with the same arrays, which sends texts written by the
 * callee back to the arguments.
 */
#include <norvane/plugin/dispatch_helper.h>

#include "support/host_test.h"
#include "support/import_hook.h"

#include <oleauto.h>

#include <algorithm>

using namespace support;

namespace {

// Copies the value's bytes to the start of the union, where its members overlap. The value's C++
// type must match the VARTYPE, as nothing checks it: VT_R8 needs a double, VT_I2 a short.
template <class Value>
VARIANT Variant(VARTYPE type, Value value)
{
    VARIANT variant{};
    variant.vt = type;
    memcpy(&variant.llVal, &value, sizeof value);
    return variant;
}

/// One invocation, whose arguments are given in the order of the method's parameters.
struct Call {
    // DISPPARAMS holds the last argument first, hence the reversal. The arrays get one slot for
    // each word, counted as blanks plus one, and slot 0 belongs to the return type.
    Call(const std::string& signature, const std::vector<VARIANT>& inOrder)
        : arguments(inOrder.rbegin(), inOrder.rend()), values(std::ranges::count(signature, ' ') + 1),
          byRef(values.size()), types(values.size()),
          result(
              NDispatchHelper::ParseInvokeArgs(signature.c_str(), &params, values.data(), byRef.data(), types.data()))
    {}

    // Members are initialised in the order declared here: params points into arguments, and result
    // is last because its initialiser fills the three arrays.
    std::vector<VARIANT> arguments;
    DISPPARAMS params{arguments.data(), nullptr, arguments.size(), 0};
    std::vector<unsigned long> values;
    std::vector<unsigned long> byRef;
    std::vector<NCOM_TYPE> types;
    HRESULT result;
};

struct Holder : standin::Embedded<NIByRefValue> {
    void SetValue(VARIANT* value) override { texts.emplace_back(value->vt == VT_BSTR ? value->bstrVal : L"no text"); }

    std::vector<std::wstring> texts;
};

TEST(DispatchHelper, ConvertsArgumentsInTheOrderOfTheSignature)
{
    const Call call("NVTS_NONE NVTS_BOOL NVTS_BOOL NVTS_HANDLE NVTS_HANDLE NVTS_HANDLE NVTS_HANDLE",
                    {Variant(VT_I4, 5), Variant(VT_BOOL, VARIANT_FALSE), Variant(VT_PTR, 0x1234),
                     Variant(VT_I2, short{-2}), Variant(VT_R8, 4026531840.0), Variant(VT_UI4, 0x80000001)});
    EXPECT_EQ(call.result, S_OK);
    // 5 becomes a BOOL with all bits set, the short -2 is sign-extended to 0xFFFFFFFE, and the
    // double 4026531840 becomes 0xF0000000.
    EXPECT_EQ(call.values, (std::vector<unsigned long>{0, 0xFFFFFFFF, 0, 0x1234, 0xFFFFFFFE, 0xF0000000, 0x80000001}));
    EXPECT_EQ(call.types[0], NVTS_NONE);
    EXPECT_EQ(call.types[1], NVTS_BOOL);
}

TEST(DispatchHelper, StopsAtTheFirstThingWrong)
{
    // The first word may be anything, but later ones must be known. NVTS_MSGP ends the parse with
    // S_FALSE before the NVTS_NONE after it can give DISP_E_BADVARTYPE, and two blanks enclose an
    // empty, unknown word. S_FALSE is a success code, so results are compared exactly.
    const VARIANT one = Variant(VT_I4, 1);
    const struct {
        const char* signature;
        std::vector<VARIANT> arguments;
        HRESULT result;
    } cases[] = {
        {"NVTS_BOOL", {}, S_OK},
        {"whatever NVTS_BOOL", {one}, S_OK},
        {"NVTS_BOOL", {one}, DISP_E_BADPARAMCOUNT},
        {"NVTS_NONE NVTS_BOOL NVTS_HANDLE", {one}, DISP_E_BADPARAMCOUNT},
        {"NVTS_NONE NVTS_CHARPP", {}, DISP_E_BADPARAMCOUNT},
        {"NVTS_NONE NVTS_NONE", {}, DISP_E_BADVARTYPE},
        {"NVTS_NONE NVTS_BOOL", {Variant(VT_NULL, 0)}, DISP_E_BADVARTYPE},
        {"NVTS_NONE NVTS_HANDLE", {Variant(VT_R8, 1e12)}, DISP_E_BADVARTYPE},
        {"NVTS_NONE NVTS_MSGP NVTS_NONE", {one, one}, S_FALSE},
        {"NVTS_NONE nvts_bool", {one}, S_FALSE},
        {"NVTS_NONE  NVTS_BOOL", {one}, S_FALSE},
    };
    for (const auto& [signature, arguments, result] : cases)
        EXPECT_EQ(Call(signature, arguments).result, result) << signature;
    EXPECT_EQ(Call("whatever", {}).types[0], 5);
}

TEST(DispatchHelper, TakesASignatureOfAnyLength)
{
    std::string signature = "NVTS_NONE";
    std::vector<VARIANT> arguments;
    // Nine characters plus twelve for each argument: the loop ends with 833 arguments, numbered
    // from 1, so the last value equals their count.
    while (signature.size() < 10'000) {
        signature += " NVTS_HANDLE";
        arguments.push_back(Variant(VT_I4, arguments.size() + 1));
    }
    const Call call(signature, arguments);
    EXPECT_EQ(call.result, S_OK);
    EXPECT_EQ(call.values.back(), arguments.size());
}

TEST(DispatchHelper, HandsTextsBackToTheArgumentsThatCanHoldThem)
{
    Holder holder;
    Call call("NVTS_NONE NVTS_CHARPP NVTS_BOOL NVTS_CHARPP NVTS_CHARPP",
              {Variant(VT_UNKNOWN, &holder), Variant(VT_I4, 1), Variant(VT_I4, 1), Variant(VT_DISPATCH, &holder)});
    // The writes below go through addresses that parsing put into values, so a failed parse must
    // end the test here.
    ASSERT_EQ(call.result, S_OK);
    *reinterpret_cast<const wchar_t**>(call.values[1]) = L"first";
    *reinterpret_cast<const wchar_t**>(call.values[3]) = L"lost";
    *reinterpret_cast<const wchar_t**>(call.values[4]) = L"last";

    static int textsFreed;
    textsFreed = 0;
    struct Spy {
        static HRESULT WINAPI Clear(VARIANT* variant)
        {
            // Counted before the call, since VariantClear resets the type to VT_EMPTY.
            textsFreed += variant->vt == VT_BSTR;
            return VariantClear(variant);
        }
    };
    const ImportHook hook("VariantClear", Spy::Clear);
    // Starts at index 1 to skip the return type. The VT_I4 argument in the third place cannot take
    // a text, so "lost" reaches no holder.
    EXPECT_EQ(NDispatchHelper::ResolveByRef(&call.params, &call.byRef[1], &call.types[1]), S_OK);
    EXPECT_EQ(holder.texts, (std::vector<std::wstring>{L"first", L"last"}));
    EXPECT_EQ(textsFreed, 2);
    EXPECT_EQ(ReferencesTo(&holder), 0);
}

} // namespace
