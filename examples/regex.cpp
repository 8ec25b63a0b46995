// Regular expressions: searches a text, takes out the groups of the match, and replaces every match.

#include <norvane/norvane.h>

#include <cstdio>

int main()
{
    // The engine itself. NRegEx reaches the same by way of the host, which hands it out from CreateObject().
    const NComPtr<NIRegularExpression> expression(NRegularExpression::CreateInstance());
    if (FAILED(expression->Compile(L"(\\w+)@(\\w+)\\.example", RegExSyntax::IgnoreCase)))
        return 1;

    const wchar_t text[] = L"Write to anna@mail.example or to ben@post.example.";
    NComPtr<NIRegularExpressionMatch> match;
    if (FAILED(expression->Search(text, match.ReleaseAndGetAddress(), RegExMatch::Default)))
        return 1;
    NAllocString user, domain;
    match->GetString(1, user.ReleaseAndGetAddress());
    match->GetString(2, domain.ReleaseAndGetAddress());
    std::printf("first: %ls at %ls, from character %d\n", user.c_str(), domain.c_str(), match->GetPosition(0));

    NAllocString replaced;
    expression->Replace(text, L"$1 (at $2)", replaced.ReleaseAndGetAddress(), RegExMatch::Default);
    std::printf("%ls\n", replaced.c_str());
}
