#include <norvane/text/string_id_manager.h>

#include "base/heap.h"
#include "base/no_throw.h"

#include <algorithm>
#include <vector>

using namespace norvane;

namespace {

int s_nManagers = 0;

// Each text has a block of its own, so the pointers handed out survive the table's growth.
std::vector<HeapArray<wchar_t>> s_vecTexts;

} // namespace

NStringIdManager::NStringIdManager()
{
    ++s_nManagers;
}

NStringIdManager::NStringIdManager(const NStringIdManager&) : NStringIdManager() {}

NStringIdManager::~NStringIdManager()
{
    if (--s_nManagers == 0)
        s_vecTexts.clear();
}

unsigned NStringIdManager::StringToId(const wchar_t* text)
{
    if (!text)
        return 0;

    const auto known = std::ranges::find_if(s_vecTexts, [&](const auto& entry) { return !wcscmp(entry.get(), text); });
    if (known != s_vecTexts.end())
        return known - s_vecTexts.begin() + 1;

    HeapArray<wchar_t> copy(DuplicateText(text));
    if (!copy)
        return 0;
    return NoThrow([&] {
        s_vecTexts.push_back(std::move(copy));
        return s_vecTexts.size();
    });
}

const wchar_t* NStringIdManager::IdToString(unsigned id)
{
    return id >= 1 && id <= s_vecTexts.size() ? s_vecTexts[id - 1].get() : nullptr;
}
