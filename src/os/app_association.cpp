#include <norvane/os/app_association.h>

#include <norvane/base/guid.h>

#include "os/com_object.h"

using namespace norvane;

namespace {

using Registration = NComPtr<IApplicationAssociationRegistration>;

} // namespace

bool NAppAssociation::IsIntarfaceEnabled()
{
    return static_cast<bool>(Registration(QueryInterfacePtr()));
}

NString NAppAssociation::QueryCurrentDefault(const wchar_t* query, ASSOCIATIONTYPE type, ASSOCIATIONLEVEL level)
{
    const Registration registration(QueryInterfacePtr());
    wchar_t* progId = nullptr;
    if (!registration || !query || FAILED(registration->QueryCurrentDefault(query, type, level, &progId)))
        return {};
    return UniqueComText(progId).get();
}

bool NAppAssociation::QueryAppIsDefault(const wchar_t* application, const wchar_t* query, ASSOCIATIONTYPE type,
                                        ASSOCIATIONLEVEL level)
{
    const Registration registration(QueryInterfacePtr());
    BOOL isDefault = FALSE;
    return registration && SUCCEEDED(registration->QueryAppIsDefault(query, type, level, application, &isDefault)) &&
           isDefault;
}

bool NAppAssociation::QueryAppIsDefaultAll(const wchar_t* application, ASSOCIATIONLEVEL level)
{
    const Registration registration(QueryInterfacePtr());
    BOOL isDefault = FALSE;
    return registration && SUCCEEDED(registration->QueryAppIsDefaultAll(level, application, &isDefault)) && isDefault;
}

bool NAppAssociation::SetAppAsDefault(const wchar_t* application, const wchar_t* query, ASSOCIATIONTYPE type)
{
    const Registration registration(QueryInterfacePtr());
    return registration && SUCCEEDED(registration->SetAppAsDefault(application, query, type));
}

bool NAppAssociation::SetAppAsDefaultAll(const wchar_t* application)
{
    const Registration registration(QueryInterfacePtr());
    return registration && SUCCEEDED(registration->SetAppAsDefaultAll(application));
}

bool NAppAssociation::ClearUserAssociations()
{
    const Registration registration(QueryInterfacePtr());
    return registration && SUCCEEDED(registration->ClearUserAssociations());
}

bool NAppAssociation::LaunchAdvancedAssociationUI(const wchar_t* application)
{
    const auto dialog = CreateComObject<IApplicationAssociationRegistrationUI>(
        NfxGuid("1968106D-F3B5-44CF-890E-116FCB9ECEF1"), NfxGuid("1F76A169-F994-40AC-8FC8-0959E8874710"));
    return dialog && SUCCEEDED(dialog->LaunchAdvancedAssociationUI(application));
}

IApplicationAssociationRegistration* NAppAssociation::QueryInterfacePtr()
{
    return CreateComObject<IApplicationAssociationRegistration>(NfxGuid("591209C7-767B-42B2-9FBA-44EE4615F2C7"),
                                                                NfxGuid("4E530B0A-E611-4C77-A3AC-9031D022281B"))
        .Detach();
}
