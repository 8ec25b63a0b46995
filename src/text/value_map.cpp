#include <norvane/text/value_map.h>

#include <norvane/base/ref_counted.h>

#include "base/no_throw.h"
#include "text/shared_value.h"
#include "text/text_tools.h"

#include <map>

using namespace norvane;

namespace {

class NValueMapObject : public NSingleBase<NIValueMap, kIidDispatch> {
public:
    unsigned GetCount() override { return m_mapValues.size(); }

    void Add(const wchar_t* key, NIValue* value) override
    {
        NoThrow([&] { m_mapValues.insert_or_assign(std::wstring(View(key)), ShareValue(value)); });
    }

    NIValue* GetKeyAt(unsigned index) override
    {
        if (index >= GetCount())
            return nullptr;
        NValue key;
        key.SetString(std::next(m_mapValues.begin(), index)->first.c_str());
        return key.GetAddRef();
    }

    NIValue* GetValueAt(unsigned index) override
    {
        return index < GetCount() ? std::next(m_mapValues.begin(), index)->second.GetAddRef() : nullptr;
    }

    NIValue* FindKey(const wchar_t* key) override
    {
        const auto entry = m_mapValues.find(View(key));
        return entry == m_mapValues.end() ? nullptr : entry->second.GetAddRef();
    }

private:
    std::map<std::wstring, NValue, std::less<>> m_mapValues;
};

} // namespace

NValueMap::NValueMap() : NValueMap(nullptr) {}

NValueMap::NValueMap(NIValueMap* adopted) : NOwningHandle(adopted) {}

NValueMap& NValueMap::operator=(NIValueMap* adopted)
{
    return Adopt(adopted);
}

NIValueMap* NValueMap::CreateInstance()
{
    return NfxCreate<NValueMapObject>();
}

unsigned NValueMap::GetCount() const
{
    return Forward(&NIValueMap::GetCount);
}

void NValueMap::Add(const wchar_t* key, NIValue* value)
{
    Forward(&NIValueMap::Add, key, value);
}

NIValue* NValueMap::GetKeyAt(unsigned index) const
{
    return Forward(&NIValueMap::GetKeyAt, index);
}

NIValue* NValueMap::GetValueAt(unsigned index) const
{
    return Forward(&NIValueMap::GetValueAt, index);
}

NIValue* NValueMap::FindKey(const wchar_t* key) const
{
    return Forward(&NIValueMap::FindKey, key);
}
