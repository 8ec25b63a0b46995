// Brisvel.exe, a small host on the stand-ins. It lives in the "bin" of a product folder, and writes only below that.
//
//   Brisvel.exe [--tour] [--restarts=N]

#include "main_window.h"
#include "product/product.h"
#include "tour/tour.h"

#include <gdiplus.h>

#include <fstream>

namespace demo {
namespace {

namespace fs = std::filesystem;

constexpr std::wstring_view kTourSwitch = L" --tour";
constexpr std::wstring_view kRestartsSwitch = L" --restarts=";

struct Options {
    bool tour = false;
    int restarts = 0;
};

Options ReadOptions()
{
    const std::wstring_view line = GetCommandLineW();
    const size_t restarts = line.rfind(kRestartsSwitch);
    return {line.find(kTourSwitch) != line.npos,
            restarts == line.npos ? 0 : _wtoi(line.data() + restarts + kRestartsSwitch.size())};
}

fs::path ExecutablePath()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, std::size(path));
    return path;
}

fs::path PrepareProductFolder()
{
    const fs::path bin = ExecutablePath().parent_path();
    const fs::path root = bin.parent_path();
    standin::SetUpProduct(bin / L"product", root);

    // These two keep the profile and the temporary files out of the user's own folders.
    std::ofstream(bin / L"Brisvel.local");
    fs::create_directories(root / L"temp");
    SetEnvironmentVariableW(L"TMP", (root / L"temp").c_str());
    return root;
}

/// True when the program is to start again.
bool RunBrowser(const Options& options)
{
    BrowserHost host(PrepareProductFolder());
    std::optional<Tour> tour;
    if (options.tour)
        tour.emplace(host, options.restarts);

    Plugins plugins(host);
    MainWindow window(host, plugins);
    return window.Run(options.restarts > 0 ? kExtensionsAddress : kWelcomeAddress);
}

/// The new process writes where this one does, and the installer in it waits until this one has ended.
bool StartAgain(const Options& options)
{
    std::wstring line = L'"' + ExecutablePath().native() + L'"';
    line += options.tour ? kTourSwitch : L"";
    line += std::wstring(kRestartsSwitch) + std::to_wstring(options.restarts + 1);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

} // namespace
} // namespace demo

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int)
{
    // Drag and drop needs OLE, and the installer's progress panel GDI+.
    OleInitialize(nullptr);
    ULONG_PTR gdiplus = 0;
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiplus, &input, nullptr);

    const demo::Options options = demo::ReadOptions();
    const bool restart = demo::RunBrowser(options);

    Gdiplus::GdiplusShutdown(gdiplus);
    OleUninitialize();
    if (restart)
        return demo::StartAgain(options) ? EXIT_SUCCESS : EXIT_FAILURE;
    if (options.tour)
        demo::Tour::ReportEnd(options.restarts);
    return EXIT_SUCCESS;
}
