#include <norvane/os/misc.h>

#include "base/no_throw.h"
#include "host/host_access.h"
#include "os/file.h"
#include "os/known_folders.h"
#include "os/registry_key.h"
#include "text/text_tools.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

using namespace norvane;

namespace {

constexpr INT_PTR kLastShellError = 32;

bool Execute(HWND owner, const wchar_t* verb, PathArgument file, const wchar_t* parameters,
             const wchar_t* workingFolder, int show)
{
    return reinterpret_cast<INT_PTR>(ShellExecuteW(owner, verb, file.c_str(), parameters, workingFolder, show)) >
           kLastShellError;
}

bool ExecuteFromFolder(decltype(GetSystemDirectoryW)* getFolder, HWND owner, const wchar_t* verb, const wchar_t* file,
                       const wchar_t* parameters, const wchar_t* workingFolder, int show)
{
    wchar_t path[MAX_PATH];
    const UINT length = getFolder(path, MAX_PATH);
    if (length == 0 || length + 1 + View(file).size() >= MAX_PATH || !file || !PathAppendW(path, file))
        return false;
    return PathExists(path) && Execute(owner, verb, path, parameters, workingFolder, show);
}

bool OpenInRegisteredIE(const std::wstring& parameters)
{
    const auto key =
        RegistryKey::Open(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\Applications\\iexplore.exe\\shell\\open\\command");
    const std::wstring program = ReplaceAll(key.ReadString(nullptr).value_or(L""), L"%1", L"");

    // Given no file, the shell would open the current folder and report success.
    return !program.empty() && Execute(nullptr, L"open", program, parameters.c_str(), nullptr, SW_SHOW);
}

bool OpenInInstalledIE(const std::wstring& parameters)
{
    const auto programFiles = ShellFolder(CSIDL_PROGRAM_FILES, HostMainWindow());
    if (!programFiles)
        return false;
    const std::wstring program = JoinPath(*programFiles, L"Internet Explorer\\iexplore.exe");
    return PathExists(program) && Execute(nullptr, L"open", program, parameters.c_str(), nullptr, SW_SHOW);
}

} // namespace

bool NMisc::ShellExecuteSystemDirectory(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                                        const wchar_t* workingFolder, int show)
{
    return ExecuteFromFolder(GetSystemDirectoryW, owner, verb, file, parameters, workingFolder, show);
}

bool NMisc::ShellExecuteWindowsDirectory(HWND owner, const wchar_t* verb, const wchar_t* file,
                                         const wchar_t* parameters, const wchar_t* workingFolder, int show)
{
    return ExecuteFromFolder(GetWindowsDirectoryW, owner, verb, file, parameters, workingFolder, show);
}

bool NMisc::OpenExplorer(HWND owner, const wchar_t* parameters, const wchar_t* workingFolder)
{
    return ShellExecuteWindowsDirectory(owner, L"open", L"explorer.exe", parameters, workingFolder, SW_SHOW);
}

bool NMisc::OpenIE(const wchar_t* address)
{
    return NoThrow([address] {
        // A quote in the address would end the argument and begin another.
        const std::wstring parameters = L'"' + ReplaceAll(View(address), L"\"", L"%22") + L'"';
        return OpenInRegisteredIE(parameters) || OpenInInstalledIE(parameters);
    });
}
