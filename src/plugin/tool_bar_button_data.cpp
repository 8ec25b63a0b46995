#include <norvane/plugin/tool_bar_button_data.h>

#include "base/heap.h"
#include "text/text_tools.h"

using namespace norvane;

NToolBarButtonData::NToolBarButtonData() = default;

bool NToolBarButtonData::IsDropDown()
{
    return m_bDropDown;
}

void NToolBarButtonData::GetPopupMenuFile(wchar_t** out)
{
    if (out)
        *out = nullptr;
}

void NToolBarButtonData::SetButtonImageIndex(unsigned index)
{
    m_nImageIndex = index;
}

unsigned NToolBarButtonData::GetButtonImageIndex()
{
    return m_nImageIndex;
}

void NToolBarButtonData::SetButtonText(const wchar_t* text)
{
    m_strText = text;
}

void NToolBarButtonData::GetButtonText(wchar_t** out)
{
    HandOut(View(m_strText), out);
}

void NToolBarButtonData::SetButtonRightLabel(bool shown)
{
    m_bShowRightLabel = shown;
}

bool NToolBarButtonData::IsShowButtonRightLabel()
{
    return m_bShowRightLabel;
}

void NToolBarButtonData::SetDropDown(bool dropDown)
{
    m_bDropDown = dropDown;
}

NToolBarButtonDataEx::NToolBarButtonDataEx() = default;

bool NToolBarButtonDataEx::IsDropDown()
{
    return m_oValues.IsDropDown();
}

void NToolBarButtonDataEx::GetPopupMenuFile(wchar_t** out)
{
    m_oValues.GetPopupMenuFile(out);
}

void NToolBarButtonDataEx::SetButtonImageIndex(unsigned index)
{
    m_oValues.SetButtonImageIndex(index);
}

unsigned NToolBarButtonDataEx::GetButtonImageIndex()
{
    return m_oValues.GetButtonImageIndex();
}

void NToolBarButtonDataEx::SetButtonText(const wchar_t* text)
{
    m_oValues.SetButtonText(text);
}

void NToolBarButtonDataEx::GetButtonText(wchar_t** out)
{
    m_oValues.GetButtonText(out);
}

void NToolBarButtonDataEx::SetButtonRightLabel(bool shown)
{
    m_oValues.SetButtonRightLabel(shown);
}

bool NToolBarButtonDataEx::IsShowButtonRightLabel()
{
    return m_oValues.IsShowButtonRightLabel();
}

void NToolBarButtonDataEx::SetButtonImageType(unsigned type)
{
    m_nImageType = type;
}

unsigned NToolBarButtonDataEx::GetButtonImageType()
{
    return m_nImageType;
}

void NToolBarButtonDataEx::SetDropDown(bool dropDown)
{
    m_oValues.SetDropDown(dropDown);
}
