#include "dialogs.h"

namespace demo {
namespace {

namespace Glyph = standin::Glyph;

constexpr unsigned kButtonWidth = 100;

} // namespace

// A dialog cuts a text at its measured width, and Wine draws a little wider than it measures. Hence the spaces at the
// end of each longest line.

void AskQuestion(BrowserHost& host)
{
    constexpr unsigned kHeight = 130;
    constexpr NPoint kTextOrigin(68, 18);
    constexpr struct {
        const wchar_t* caption;
        int glyph;
        const wchar_t* report;
    } kAnswers[] = {
        {L"&Keep", Glyph::Check, L"You answered: Keep"},
        {L"&Reload", Glyph::Reload, L"You answered: Reload"},
        {L"&Close", Glyph::Cross, L"You answered: Close"},
    };

    NCustomDialog dialog(host.mainWindow, L"A question", kHeight);
    dialog.SetIcon(MB_ICONQUESTION);
    dialog.AddText(kTextOrigin,
                   L"This page has been open for a while, and may be out of date.  \nWhat should become of it?");
    for (const auto& answer : kAnswers)
        dialog.AddButtonInfo(kButtonWidth, answer.caption, answer.glyph);
    dialog.SetButtonFocus(0);

    const int pressed = dialog.DoModal();
    host.ShowStatusText(pressed < 0 ? L"You gave no answer" : kAnswers[pressed].report);
}

void ShowAbout(BrowserHost& host)
{
    constexpr NSize kSize(400, 190);
    constexpr NPoint kTitleOrigin(24, 16);
    constexpr NPoint kTextOrigin(24, 54);
    constexpr NPoint kImageOrigin(24, 92);
    constexpr NPoint kMakerOrigin(46, 93);

    standin::Image globe(Glyph::Globe);
    NCustomDialogEx dialog(host.mainWindow, L"About Brisvel", kSize.cy);
    dialog.SetWidth(kSize.cx);
    dialog.AddTextEx(kTitleOrigin, L"Brisvel", true, standin::Palette::Accent, host.titleFont.GetHandle());
    dialog.AddText(kTextOrigin,
                   L"A small host for NorvaneLib, the class library  \nthat the browser shares with its plug-ins.");
    dialog.AddImageInfo(kImageOrigin, &globe);
    dialog.AddText(kMakerOrigin, L"Made by Norvane Inc.  ");
    dialog.AddButtonInfo(kButtonWidth, L"OK", Glyph::Check);
    dialog.SetButtonsRightAlign();
    dialog.SetButtonFocus(0);
    dialog.DoModal();
    host.ShowStatusText(L"Thank you for your interest");
}

void ShowMessage(BrowserHost& host)
{
    // Properties that are set just before a box give its buttons other labels.
    NIPropertyService* const properties = host.sibling.Properties();
    properties->Set(L"app.msgbox.change", L"true");
    properties->Set(L"app.msgbox.yes", L"&Leave the page");
    properties->Set(L"app.msgbox.no", L"&Stay");

    const int answer = NMessageBox(L"What you typed on this page has not been sent yet. Leave it all the same?",
                                   MB_YESNO | MB_ICONWARNING);
    host.ShowStatusText(answer == IDYES ? L"You answered: Leave the page" : L"You answered: Stay");
}

} // namespace demo
