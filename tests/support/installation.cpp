/*
 * Runs a function of the test program in a new process, from a copy of the program in a folder of
 * its own. Start() puts the function and its argument on the command line, RequestedBody() and
 * BodyArgument() read them there in the new process, and Finished() turns its exit code into a
 * test result. Wine's settings go by the name of the executable, so PoseAs() and HideLibrary()
 * belong before the start.
 */
#include "support/installation.h"

#include <shellapi.h>
#include <shlwapi.h>

namespace support {
namespace {

// The new process is the same program, so a body travels as its distance from the start of the image.
constexpr std::wstring_view kBodySwitch = L"--body";
constexpr DWORD kPatienceMs = 240'000;

uintptr_t ImageBase()
{
    return reinterpret_cast<uintptr_t>(GetModuleHandleW(nullptr));
}

std::wstring CommandLineWord(int index)
{
    int count = 0;
    // Read from the process itself, so it does not matter what the test framework removes from
    // argv. The words lie in one block, which one LocalFree() releases.
    wchar_t** const words = CommandLineToArgvW(GetCommandLineW(), &count);
    const std::wstring word = index < count ? words[index] : L"";
    LocalFree(words);
    return word;
}

void SetWineValue(const std::wstring& key, const wchar_t* name, std::wstring_view value)
{
    // The size includes the terminator, which must follow the text in memory: "winxp" takes 12
    // bytes.
    SHSetValueW(HKEY_CURRENT_USER, key.c_str(), name, REG_SZ, value.data(), (value.size() + 1) * sizeof(wchar_t));
}

} // namespace

// m_oRoot is declared first, so the folder exists by now. Without a name given, the folder
// nv1234-1 leads to nv1234-1.exe.
Installation::Installation(const fs::path& executableName)
    : m_oExecutable(Bin() / (executableName.empty() ? Root().filename().concat(L".exe") : executableName))
{
    fs::create_directory(Bin());
    CopyFileW(ExecutablePath().c_str(), m_oExecutable.c_str(), TRUE);
    for (const wchar_t* module : {L"NorvaneLib.fx", L"Duza.ro", L"Ve.exe"})
        CopyFileW(ExecutablePath().replace_filename(module).c_str(), (Bin() / module).c_str(), TRUE);
}

Installation::~Installation()
{
    // The settings lie in the registry, where removing the folder does not reach them. The subkeys
    // go too, and with them the hidden libraries.
    SHDeleteKeyW(HKEY_CURRENT_USER, SettingsKey().c_str());
}

void Installation::PoseAs(const wchar_t* version)
{
    SetWineValue(SettingsKey(), L"Version", version);
}

void Installation::HideLibrary(const wchar_t* name)
{
    SetWineValue(SettingsKey() + L"\\DllOverrides", name, L"");
}

testing::AssertionResult Installation::Run(Body body, const std::wstring& argument) const
{
    const HANDLE process = Start(body, argument);
    if (!process)
        return testing::AssertionFailure() << "the process did not start: error " << GetLastError();
    return Finished(process);
}

HANDLE Installation::Start(Body body, const std::wstring& argument) const
{
    // A body at 0x401500 in an image at 0x400000 travels as 5376, and is found again wherever the
    // new process has its image.
    const std::wstring offset = std::to_wstring(reinterpret_cast<uintptr_t>(body) - ImageBase());
    // The quotes keep an argument with spaces in one word. It must not hold quotes itself or end
    // with a backslash.
    std::wstring command =
        L'"' + m_oExecutable.native() + L"\" " + std::wstring(kBodySwitch) + L' ' + offset + L" \"" + argument + L'"';

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The new process writes to the same output, so what is buffered here has to come out first.
    std::fflush(nullptr);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

std::wstring Installation::SettingsKey() const
{
    return L"Software\\Wine\\AppDefaults\\" + m_oExecutable.filename().native();
}

testing::AssertionResult Finished(HANDLE process)
{
    DWORD exitCode = 0;
    if (WaitForSingleObject(process, kPatienceMs) == WAIT_TIMEOUT) {
        TerminateProcess(process, WAIT_TIMEOUT);
        // TerminateProcess() does not wait for the end, and until then the exit code would read
        // STILL_ACTIVE.
        WaitForSingleObject(process, INFINITE);
    }
    GetExitCodeProcess(process, &exitCode);
    CloseHandle(process);
    // Signed, so an access violation, 0xC0000005, reads -1073741819.
    return testing::AssertionResult(exitCode == 0) << "the process ended with " << static_cast<int>(exitCode);
}

testing::AssertionResult RunOn(const wchar_t* version, Installation::Body body)
{
    Installation installation;
    installation.PoseAs(version);
    return installation.Run(body);
}

fs::path InstallationRoot()
{
    return ExecutablePath().parent_path().parent_path();
}

std::wstring BodyArgument()
{
    return CommandLineWord(3);
}

Installation::Body RequestedBody()
{
    if (CommandLineWord(1) != kBodySwitch)
        return nullptr;
    // The reverse of the subtraction in Start(), with the base of this process.
    return reinterpret_cast<Installation::Body>(ImageBase() + std::stoul(CommandLineWord(2)));
}

} // namespace support
