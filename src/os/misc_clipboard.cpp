#include <norvane/os/misc.h>

#include <norvane/os/global.h>

#include "base/no_throw.h"
#include "base/unique_handle.h"
#include "host/host_access.h"
#include "text/encoding.h"
#include "text/text_tools.h"

#include <algorithm>

using namespace norvane;

namespace {

template <class Char>
bool Fill(NGlobal& block, std::basic_string_view<Char> text)
{
    if (!block.AllocMoveableHandle((text.size() + 1) * sizeof(Char)) || !block.Lock())
        return false;
    std::ranges::copy(text, static_cast<Char*>(block.Lock()));
    block.Unlock();
    return true;
}

bool GiveToClipboard(UINT format, NGlobal& block)
{
    return SetClipboardData(format, block) && block.Detach();
}

/// Another program made the block, so it may lack a terminator.
template <class Char>
std::optional<std::basic_string<Char>> ReadFromClipboard(UINT format)
{
    const HGLOBAL block = GetClipboardData(format);
    const auto* const begin = static_cast<const Char*>(block ? GlobalLock(block) : nullptr);
    if (!begin)
        return std::nullopt;
    const ScopeExit unlock([block] { GlobalUnlock(block); });
    return std::basic_string<Char>(begin, std::find(begin, begin + GlobalSize(block) / sizeof(Char), Char()));
}

std::optional<std::wstring> ClipboardText()
{
    if (!OpenClipboard(nullptr))
        return std::nullopt;
    const ScopeExit close(CloseClipboard);

    // The ANSI form has lost every character outside the code page.
    if (auto text = ReadFromClipboard<wchar_t>(CF_UNICODETEXT))
        return text;
    if (const auto text = ReadFromClipboard<char>(CF_TEXT))
        return Decode(*text, CP_ACP);
    return std::nullopt;
}

} // namespace

bool NMisc::SetClipboardText(const wchar_t* text)
{
    NGlobal unicode;
    NGlobal ansi;
    const bool prepared = !View(text).empty() && Fill(unicode, View(text)) &&
                          NoThrow([&] { return Fill<char>(ansi, Encode(text, CP_ACP)); });
    if (!prepared || !OpenClipboard(HostMainWindow()))
        return false;

    const ScopeExit close(CloseClipboard);
    return EmptyClipboard() && GiveToClipboard(CF_UNICODETEXT, unicode) && GiveToClipboard(CF_TEXT, ansi);
}

bool NMisc::GetClipboardText(NString& text)
{
    const auto found = NoThrow(ClipboardText);
    if (found)
        text = found->c_str();
    return found.has_value();
}
