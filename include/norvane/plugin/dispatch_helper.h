#pragma once

#include <norvane/base/guid.h>
#include <norvane/base/memory.h>

#include <oaidl.h>

/// The kind of one entry of a signature.
enum NCOM_TYPE : int { NVTS_HANDLE, NVTS_BOOL, NVTS_NONE, NVTS_CHARPP, NVTS_MSGP };

/// The kind of a token that names none of them.
inline constexpr NCOM_TYPE kUnknownComType = static_cast<NCOM_TYPE>(5);

/// The caller's holder of a text that is handed back by reference.
struct NIByRefValue : IDispatch {
    static constexpr GUID kIid = NfxGuid("0BE9F8B8-5F26-4349-AA8B-4F97D425962D");

    /// `value` lives only during the call.
    virtual void SetValue(VARIANT* value) = 0;
};

/// For a plug-in's IDispatch::Invoke(): turns the caller's arguments into plain 32-bit values, and hands texts back.
class NORVANE_API NDispatchHelper : public NHeapObject {
public:
    /// `signature` names the kind of the result and then those of the arguments, with one space between them, as in
    /// "NVTS_NONE NVTS_HANDLE NVTS_CHARPP". Each array needs one entry per name; entry 0 belongs to the result.
    ///
    /// A true NVTS_BOOL becomes 0xFFFFFFFF. An NVTS_CHARPP becomes the address of its entry in `byRef`, where the
    /// method is to leave its text.
    ///
    /// Stops with S_FALSE at an NVTS_MSGP or unknown argument, and with DISP_E_BADVARTYPE at an NVTS_NONE or one that
    /// cannot be converted. DISP_E_BADPARAMCOUNT when there are too few or too many.
    static HRESULT ParseInvokeArgs(const char* signature, DISPPARAMS* params, unsigned long values[],
                                   unsigned long byRef[], NCOM_TYPE types[]);

    /// Gives each NVTS_CHARPP argument that answers NIByRefValue a copy of its text. Here entry 0 belongs to the first
    /// argument, so pass `byRef + 1` and `types + 1`. Always S_OK.
    static HRESULT ResolveByRef(DISPPARAMS* params, unsigned long strings[], NCOM_TYPE types[]);

    /// Leaves `result` as it is and answers S_OK.
    static HRESULT ParseInvokeReturnVal(NCOM_TYPE type, unsigned long value, VARIANT* result);
};
