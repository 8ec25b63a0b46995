#include <norvane/text/value_array.h>

#include <norvane/base/ref_counted.h>

#include "base/no_throw.h"
#include "text/shared_value.h"

#include <vector>

using namespace norvane;

namespace {

class NValueArrayObject : public NSingleBase<NIValueArray, kIidDispatch> {
public:
    unsigned GetCount() override { return m_vecValues.size(); }

    void Add(NIValue* value) override
    {
        NoThrow([&] { m_vecValues.push_back(ShareValue(value)); });
    }

    NIValue* GetAt(unsigned index) override { return index < GetCount() ? m_vecValues[index].GetAddRef() : nullptr; }

private:
    std::vector<NValue> m_vecValues;
};

} // namespace

NValueArray::NValueArray() : NValueArray(nullptr) {}

NValueArray::NValueArray(NIValueArray* adopted) : NOwningHandle(adopted) {}

NValueArray& NValueArray::operator=(NIValueArray* adopted)
{
    return Adopt(adopted);
}

NIValueArray* NValueArray::CreateInstance()
{
    return NfxCreate<NValueArrayObject>();
}

unsigned NValueArray::GetCount() const
{
    return Forward(&NIValueArray::GetCount);
}

void NValueArray::Add(NIValue* value)
{
    Forward(&NIValueArray::Add, value);
}

NIValue* NValueArray::GetAt(unsigned index) const
{
    return Forward(&NIValueArray::GetAt, index);
}
