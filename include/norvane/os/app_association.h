#pragma once

#include <norvane/text/string.h>

#include <shobjidl.h>

/// The default programs of Windows Vista and later. Each operation answers false, or the empty text, when Windows has
/// no such object or refuses. COM must be initialised on the calling thread.
class NORVANE_API NAppAssociation : public NHeapObject {
public:
    static bool IsIntarfaceEnabled();

    /// The ProgID that `query`, an extension or a protocol, leads to.
    static NString QueryCurrentDefault(const wchar_t* query, ASSOCIATIONTYPE type, ASSOCIATIONLEVEL level);
    static bool QueryAppIsDefault(const wchar_t* application, const wchar_t* query, ASSOCIATIONTYPE type,
                                  ASSOCIATIONLEVEL level);
    static bool QueryAppIsDefaultAll(const wchar_t* application, ASSOCIATIONLEVEL level);

    static bool SetAppAsDefault(const wchar_t* application, const wchar_t* query, ASSOCIATIONTYPE type);
    static bool SetAppAsDefaultAll(const wchar_t* application);
    static bool ClearUserAssociations();

    /// Opens the Windows dialog in which the user chooses.
    static bool LaunchAdvancedAssociationUI(const wchar_t* application);

protected:
    /// With a reference for the caller, or null.
    static IApplicationAssociationRegistration* QueryInterfacePtr();
};
