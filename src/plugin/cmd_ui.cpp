#include <norvane/plugin/cmd_ui.h>

#include "base/heap.h"
#include "text/text_tools.h"

using namespace norvane;

NCmdUI::NCmdUI() = default;

bool NCmdUI::Enable(bool enabled)
{
    m_bModified |= enabled != m_bEnabled;
    return std::exchange(m_bEnabled, enabled);
}

bool NCmdUI::IsEnabled()
{
    return m_bEnabled;
}

int NCmdUI::SetCheck(int check)
{
    m_bModified |= check != m_nCheck;
    return std::exchange(m_nCheck, check);
}

int NCmdUI::GetCheck()
{
    return m_nCheck;
}

void NCmdUI::SetText(const wchar_t* text)
{
    m_strText = text;
    m_bModified = true;
}

void NCmdUI::GetText(wchar_t** out)
{
    HandOut(View(m_strText), out);
}

void NCmdUI::InitModifiedFlag()
{
    m_bEnabled = true;
    m_nCheck = 0;
    m_bModified = false;
}

bool NCmdUI::IsModified() const
{
    return m_bModified;
}
