#include <norvane/gui/controls/image_list.h>

#include <norvane/host/gdi_resources.h>

#include "base/unique_handle.h"
#include "gui/controls/image_list_stream.h"
#include "host/host_access.h"
#include "os/file.h"
#include "text/text_tools.h"

using namespace norvane;

namespace {

constexpr int kGrowBy = 8;
constexpr int kDummyImageSize = 16;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

NImageList s_oDummyList;

HIMAGELIST Duplicate(HIMAGELIST list)
{
    return list ? ImageList_Duplicate(list) : nullptr;
}

} // namespace

NImageList::NImageList() = default;

NImageList::NImageList(const NImageList& other) : NObject(other), m_hImageList(Duplicate(other.m_hImageList)) {}

NImageList& NImageList::operator=(const NImageList& other)
{
    if (this != &other) {
        Destroy();
        m_hImageList = Duplicate(other.m_hImageList);
    }
    return *this;
}

NImageList::~NImageList()
{
    Destroy();
}

bool NImageList::Create(int width, int height)
{
    Destroy();
    m_hImageList = ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, 0, kGrowBy);
    return m_hImageList != nullptr;
}

void NImageList::Destroy()
{
    if (m_hImageList)
        ImageList_Destroy(std::exchange(m_hImageList, nullptr));
}

HIMAGELIST NImageList::GetSafeHandle() const
{
    return m_hImageList;
}

unsigned NImageList::GetImageCount() const
{
    return static_cast<unsigned>(ImageList_GetImageCount(m_hImageList));
}

bool NImageList::Add(HICON icon)
{
    if (!m_hImageList)
        return false;
    if (icon)
        ImageList_AddIcon(m_hImageList, icon);
    return true;
}

bool NImageList::Add(HIMAGELIST source)
{
    if (!m_hImageList)
        return false;
    const int count = ImageList_GetImageCount(source);
    for (int index = 0; index < count; ++index)
        Add(UniqueIcon(ImageList_GetIcon(source, index, ILD_TRANSPARENT)).get());
    return true;
}

bool NImageList::Add(HBITMAP bitmap, COLORREF transparent)
{
    if (!m_hImageList)
        return false;
    if (bitmap)
        ImageList_AddMasked(m_hImageList, bitmap, transparent);
    return true;
}

bool NImageList::Add(const wchar_t* path)
{
    if (!m_hImageList || View(path).find(L'.') == std::wstring_view::npos)
        return false;
    const auto resources = HostService<NIGdiResources>();
    if (!resources)
        return true;
    if (EndsWithIgnoringCase(path, L".ico"))
        return Add(UniqueIcon(resources->LoadIconFile(path)).get());
    return Add(UniqueHandle<HBITMAP, DeleteObject>(resources->LoadBitmapFile(path)).get(), kMagenta);
}

bool NImageList::SaveToFile(const wchar_t* path) const
{
    if (!m_hImageList || View(path).empty())
        return false;
    return NoThrow([&] {
        NImageListStream stream;
        return ImageList_Write(m_hImageList, &stream) && !stream.HasFailed() &&
               ReplaceWholeFileInOneStep(path, stream.Bytes());
    });
}

bool NImageList::LoadFromFile(const wchar_t* path)
{
    if (m_hImageList)
        return false;
    auto bytes = NoThrow([&] { return ReadWholeFile(path); });
    if (!bytes)
        return false;
    NImageListStream stream(std::move(*bytes));
    m_hImageList = ImageList_Read(&stream);
    if (stream.HasFailed())
        Destroy();
    return m_hImageList != nullptr;
}

HIMAGELIST NImageList::GetDummyHandleForCustomDraw()
{
    if (!s_oDummyList.GetSafeHandle())
        s_oDummyList.Create(kDummyImageSize, kDummyImageSize);
    return s_oDummyList.GetSafeHandle();
}
