#include <norvane/text/char_ptr_array.h>

#include <norvane/base/ref_counted.h>

#include "base/heap.h"
#include "base/no_throw.h"
#include "text/text_tools.h"

#include <vector>

using namespace norvane;

namespace {

class NCharPtrArrayObject : public NSingleBase<NICharPtrArray, kIidDispatch> {
public:
    unsigned GetCount() override { return m_vecTexts.size(); }

    void Add(const wchar_t* text) override
    {
        NoThrow([&] { m_vecTexts.emplace_back(View(text)); });
    }

    void GetAt(unsigned index, wchar_t** out) override
    {
        if (out)
            *out = index < GetCount() ? DuplicateText(m_vecTexts[index]) : nullptr;
    }

    NICharPtrArray* Clone() override
    {
        return NoThrow([this] { return NfxCreate<NCharPtrArrayObject>(*this); });
    }

private:
    std::vector<std::wstring> m_vecTexts;
};

} // namespace

NCharPtrArray::NCharPtrArray() : NCharPtrArray(nullptr) {}

NCharPtrArray::NCharPtrArray(NICharPtrArray* adopted) : NOwningHandle(adopted) {}

NCharPtrArray& NCharPtrArray::operator=(NICharPtrArray* adopted)
{
    return Adopt(adopted);
}

NICharPtrArray* NCharPtrArray::CreateInstance()
{
    return NfxCreate<NCharPtrArrayObject>();
}

NCharPtrArray& NCharPtrArray::AlterInstance()
{
    return Adopt(CreateInstance());
}

NString NCharPtrArray::GetByNString(unsigned index) const
{
    NAllocString text;
    GetAt(index, text.ReleaseAndGetAddress());
    return text.c_str();
}

unsigned NCharPtrArray::GetCount() const
{
    return Forward(&NICharPtrArray::GetCount);
}

void NCharPtrArray::Add(const wchar_t* text)
{
    Forward(&NICharPtrArray::Add, text);
}

void NCharPtrArray::GetAt(unsigned index, wchar_t** out) const
{
    if (out)
        *out = nullptr;
    Forward(&NICharPtrArray::GetAt, index, out);
}

NICharPtrArray* NCharPtrArray::Clone() const
{
    return Forward(&NICharPtrArray::Clone);
}
