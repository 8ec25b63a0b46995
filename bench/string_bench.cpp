#include "bench.h"

#include <norvane/text/string.h>

namespace bench {
namespace {

constexpr int kAppends = 1'000'000;

template <class String, class Piece>
void Append(Piece piece)
{
    // Read anew each time, or the compiler would know the length that the library has to measure.
    const volatile Piece unknown = piece;
    String text;
    for (int i = 0; i < kAppends; ++i)
        text += Piece(unknown);
    Require(text.c_str()[kAppends - 1] != L'\0');
}

template <class Piece>
Figures AgainstPeer(Piece piece)
{
    return Race([=] { Append<NString>(piece); }, [=] { Append<std::wstring>(piece); });
}

const Case kCharacters("string: append characters / std::wstring", 1.5, [] { return AgainstPeer(L'x'); });

const Case kTexts("string: append texts / std::wstring", 1.5, [] { return AgainstPeer(L"a few words "); });

} // namespace
} // namespace bench
