#include <norvane/plugin/action_data.h>

#include <norvane/text/string_id_manager.h>

#include "base/heap.h"
#include "text/text_tools.h"

using namespace norvane;

NActionData::NActionData() = default;

void NActionData::OnUpdateUI(NICmdUI*) {}

void NActionData::GetActionParam(wchar_t** out)
{
    HandOut(View(m_strParameter), out);
}

void NActionData::SetActionParam(const wchar_t* parameter)
{
    m_strParameter = parameter;
}

void NActionData::GetActionName(wchar_t** out)
{
    NStringIdManager* const names = NfxGetStringIdManager();
    HandOut(View(names ? names->IdToString(GetActionId()) : nullptr), out);
}

bool NActionData::InitializePlugin()
{
    return true;
}

bool NActionData::FinalizePlugin()
{
    return true;
}
