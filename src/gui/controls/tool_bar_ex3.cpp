#include <norvane/gui/controls/tool_bar_ex3.h>

#include "base/no_throw.h"
#include "gui/controls/tool_bar_painter.h"

#include <bit>

using namespace norvane;

namespace {

/// What is added to a ToolBarState to make the key of a property.
enum KeyBase : unsigned { kTextColors = 0, kBackgroundColors = 3, kFonts = 6 };

bool IsState(unsigned state)
{
    return state >= ToolBarState::Normal && state <= ToolBarState::Hot;
}

template <class Value>
void Store(NToolBarEx3& toolBar, KeyBase base, unsigned state, Value value)
{
    if (IsState(state))
        toolBar.SetProperty(base + state, std::bit_cast<void*>(value));
}

/// Writes zero when nothing is stored for a known state.
template <class Value>
bool Fetch(NToolBarEx3& toolBar, KeyBase base, unsigned state, Value* out)
{
    if (!IsState(state) || !out)
        return false;
    void* value = nullptr;
    const bool stored = toolBar.GetProperty(base + state, &value);
    *out = std::bit_cast<Value>(value);
    return stored;
}

} // namespace

NToolBarEx3::NToolBarEx3() = default;

NToolBarEx3::NToolBarEx3(const NToolBarEx3& other) : NToolBarEx2(other)
{
    NoThrow([&] { m_mapProperties = other.m_mapProperties; });
}

NToolBarEx3& NToolBarEx3::operator=(const NToolBarEx3& other)
{
    NToolBarEx2::operator=(other);
    NoThrow([&] { m_mapProperties = other.m_mapProperties; });
    return *this;
}

NToolBarEx3::~NToolBarEx3() = default;

bool NToolBarEx3::CustomDraw(unsigned id, LPARAM notification, LRESULT* result)
{
    const ToolBarPainter painter(m_hWnd, notification, m_bAutoHideDropDown, &m_oImageLists);
    if (!painter.IsFromToolBar())
        return false;
    if (painter.Stage() != CDDS_ITEMPREPAINT)
        return NToolBarEx2::CustomDraw(id, notification, result);
    if (!IsToolBarSkinned())
        return Answer(result, CDRF_NOTIFYPOSTPAINT);

    const unsigned state = ButtonColorState(painter.ItemState());
    LabelColors colors{};
    GetTextColor(state, &colors.text);
    if (COLORREF background = 0; GetBackgroundColor(state, &background))
        colors.background = background;
    return painter.DrawSkinned(
        result, [this] { return GetDropDownWidth(); }, colors);
}

void* NToolBarEx3::SetProperty(unsigned key, void* value)
{
    return NoThrow([&] { return std::exchange(m_mapProperties[key], value); });
}

bool NToolBarEx3::GetProperty(unsigned key, void** value)
{
    const auto entry = m_mapProperties.find(key);
    if (entry == m_mapProperties.end())
        return false;
    if (value)
        *value = entry->second;
    return true;
}

void* NToolBarEx3::RemoveProperty(unsigned key)
{
    const auto entry = m_mapProperties.extract(key);
    return entry ? entry.mapped() : nullptr;
}

void NToolBarEx3::SetTextColor(unsigned state, COLORREF color)
{
    Store(*this, kTextColors, state, color);
}

bool NToolBarEx3::GetTextColor(unsigned state, COLORREF* color)
{
    if (!IsState(state) || !color)
        return false;
    if (!Fetch(*this, kTextColors, state, color))
        *color = DefaultLabelColor(state);
    return true;
}

void NToolBarEx3::SetBackgroundColor(unsigned state, COLORREF color)
{
    Store(*this, kBackgroundColors, state, color);
}

bool NToolBarEx3::GetBackgroundColor(unsigned state, COLORREF* color)
{
    return Fetch(*this, kBackgroundColors, state, color);
}

void NToolBarEx3::SetFont(unsigned state, HFONT font)
{
    Store(*this, kFonts, state, font);
}

bool NToolBarEx3::GetFont(unsigned state, HFONT* font)
{
    return Fetch(*this, kFonts, state, font);
}
