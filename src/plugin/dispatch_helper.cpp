#include <norvane/plugin/dispatch_helper.h>

#include <norvane/base/holders.h>

#include <oleauto.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

/// In the order of NCOM_TYPE.
constexpr std::string_view kTypeNames[] = {"NVTS_HANDLE", "NVTS_BOOL", "NVTS_NONE", "NVTS_CHARPP", "NVTS_MSGP"};
static_assert(static_cast<NCOM_TYPE>(std::size(kTypeNames)) == kUnknownComType);

NCOM_TYPE TypeNamed(std::string_view name)
{
    return static_cast<NCOM_TYPE>(std::ranges::find(kTypeNames, name) - kTypeNames);
}

class OwnedVariant : public VARIANT {
public:
    OwnedVariant() { VariantInit(this); }
    OwnedVariant(const OwnedVariant&) = delete;
    OwnedVariant& operator=(const OwnedVariant&) = delete;
    ~OwnedVariant() { VariantClear(this); }

    bool Convert(VARIANT& source, VARTYPE type) { return SUCCEEDED(VariantChangeType(this, &source, 0, type)); }
};

unsigned ArgumentCount(const DISPPARAMS* params)
{
    return params ? params->cArgs : 0;
}

/// Counted from 0 in the order of the method's parameters, which is the reverse of the caller's array.
VARIANT& Argument(DISPPARAMS* params, unsigned index)
{
    return params->rgvarg[params->cArgs - 1 - index];
}

std::optional<unsigned long> ToHandle(VARIANT& argument)
{
    // Nothing converts to or from VT_PTR.
    if (argument.vt == VT_PTR)
        return reinterpret_cast<ULONG_PTR>(argument.byref);

    // A handle with its top bit set may come as a negative number or as a large one.
    OwnedVariant number;
    if (number.Convert(argument, VT_I4) || number.Convert(argument, VT_UI4))
        return number.ulVal;
    return std::nullopt;
}

std::optional<unsigned long> ToBool(VARIANT& argument)
{
    OwnedVariant truth;
    if (truth.Convert(argument, VT_BOOL))
        return static_cast<long>(truth.boolVal);
    return std::nullopt;
}

HRESULT ParseArgument(NCOM_TYPE type, DISPPARAMS* params, unsigned index, unsigned long& value, unsigned long* slot)
{
    switch (type) {
    case NVTS_NONE:
        return DISP_E_BADVARTYPE;
    case NVTS_CHARPP:
        value = reinterpret_cast<ULONG_PTR>(slot);
        return S_OK;
    case NVTS_HANDLE:
    case NVTS_BOOL:
        break;
    default:
        return S_FALSE;
    }

    if (index >= ArgumentCount(params))
        return DISP_E_BADPARAMCOUNT;
    VARIANT& argument = Argument(params, index);
    const std::optional<unsigned long> converted = type == NVTS_BOOL ? ToBool(argument) : ToHandle(argument);
    if (!converted)
        return DISP_E_BADVARTYPE;
    value = *converted;
    return S_OK;
}

void HandBack(const wchar_t* text, VARIANT& argument)
{
    OwnedVariant object;
    if (!object.Convert(argument, VT_UNKNOWN))
        return;
    // The variant's reference moves into a holder, whose release is guarded.
    const NComPtr<IUnknown> unknown(std::exchange(object.punkVal, nullptr));
    const auto holder = NfxQueryInterface<NIByRefValue>(unknown.Get());
    if (!holder)
        return;

    OwnedVariant value;
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(text);
    holder->SetValue(&value);
}

} // namespace

HRESULT NDispatchHelper::ParseInvokeArgs(const char* signature, DISPPARAMS* params, unsigned long values[],
                                         unsigned long byRef[], NCOM_TYPE types[])
{
    std::string_view rest = signature ? signature : "";
    for (unsigned entry = 0;; ++entry) {
        const size_t space = rest.find(' ');
        types[entry] = TypeNamed(rest.substr(0, space));
        if (entry > 0) {
            const HRESULT result = ParseArgument(types[entry], params, entry - 1, values[entry], byRef + entry);
            if (result != S_OK)
                return result;
        }
        if (space == rest.npos)
            return entry == ArgumentCount(params) ? S_OK : DISP_E_BADPARAMCOUNT;
        rest.remove_prefix(space + 1);
    }
}

HRESULT NDispatchHelper::ResolveByRef(DISPPARAMS* params, unsigned long strings[], NCOM_TYPE types[])
{
    for (unsigned index = 0; index < ArgumentCount(params); ++index) {
        if (types[index] == NVTS_CHARPP)
            HandBack(reinterpret_cast<const wchar_t*>(strings[index]), Argument(params, index));
    }
    return S_OK;
}

HRESULT NDispatchHelper::ParseInvokeReturnVal(NCOM_TYPE, unsigned long, VARIANT*)
{
    return S_OK;
}
