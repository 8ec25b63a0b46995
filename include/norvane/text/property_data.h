#pragma once

#include <norvane/base/object.h>
#include <norvane/text/value.h>

#include <map>
#include <string>

/// Values under case-sensitive names. Values are shared, never copied, also between a bag and its copy; and a bag
/// that lets go of a value clears it, for every other holder too. Belongs to one thread at a time.
class NORVANE_API NPropertyData : public NObject {
public:
    NPropertyData();
    NPropertyData(const NPropertyData& other);
    NPropertyData& operator=(const NPropertyData& other);
    ~NPropertyData() override;

    virtual void ClearPropery();
    virtual bool IsPropetyExist(const wchar_t* name) const;
    virtual void RemoveProperty(const wchar_t* name);

    /// With a reference for the caller; null for an unknown name.
    virtual NIValue* GetProperty(const wchar_t* name);

    /// Takes a reference of its own; null stands for a new empty value. A value that is replaced is not cleared.
    virtual void SetProperty(const wchar_t* name, NIValue* value);

private:
    std::map<std::wstring, NValue, std::less<>> m_mapValues;
};
