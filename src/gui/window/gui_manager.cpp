#include <norvane/gui/window/gui_manager.h>

#include <norvane/gui/window/wnd.h>

#include "base/no_throw.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace norvane;

namespace {

struct Link {
    NWnd* window;
    /// Rises along the chain. A walk finds its place by it, whoever has joined or left since its last step.
    unsigned long long serial;
};

struct Chain : NHeapObject {
    std::vector<Link> links;
};

Chain* s_pChain = nullptr;
unsigned s_nManagers = 0;
unsigned long long s_nLastSerial = 0;

const Link* LinkAfter(unsigned long long serial)
{
    if (!s_pChain)
        return nullptr;
    const auto next = std::ranges::upper_bound(s_pChain->links, serial, {}, &Link::serial);
    return next == s_pChain->links.end() ? nullptr : &*next;
}

} // namespace

NGuiManager::NGuiManager()
{
    if (s_nManagers++ == 0)
        s_pChain = new Chain;
}

NGuiManager::NGuiManager(const NGuiManager& other) : NObject(other)
{
    ++s_nManagers;
}

NGuiManager& NGuiManager::operator=(const NGuiManager&) = default;

NGuiManager::~NGuiManager()
{
    if (--s_nManagers == 0)
        delete std::exchange(s_pChain, nullptr);
}

void NGuiManager::Initialize() {}

void NGuiManager::Finalize() {}

bool NGuiManager::AddPreTransChain(NWnd* window)
{
    if (!s_pChain || !window)
        return false;
    return NoThrow([window] {
        s_pChain->links.push_back({window, ++s_nLastSerial});
        return true;
    });
}

bool NGuiManager::RemovePreTransChain(NWnd* window)
{
    if (!AlreadyInChain(window))
        return false;
    s_pChain->links.erase(std::ranges::find(s_pChain->links, window, &Link::window));
    return true;
}

bool NGuiManager::AlreadyInChain(NWnd* window)
{
    return s_pChain && std::ranges::count(s_pChain->links, window, &Link::window) > 0;
}

bool NGuiManager::PreTranslateMessage(MSG* message)
{
    unsigned long long serial = 0;
    while (const Link* const link = LinkAfter(serial)) {
        serial = link->serial;
        NWnd* const window = link->window;
        if (window->GetHwnd() && window->PreTranslateMessage(message))
            return true;
    }
    return false;
}
