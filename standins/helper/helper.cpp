// Ve.exe: stands in for the product's elevated helper. It does the file, INI and plug-in commands with the rights that
// it was started with, and only acknowledges the registration commands.
//
// While a file "Ve.log" exists beside it, every command is appended to that in UTF-8, as a line "command|a|b|c|d".
//
// Started with "Ve.exe Waiting", it stands in for a copy with raised rights whose prompt is still unanswered: it does
// nothing until its host has gone.

#include <norvane/os/helper_protocol.h>
#include <norvane/plugin/plugin.h>

#include <tlhelp32.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr DWORD kPollMs = 10;

using Handle = std::unique_ptr<void, decltype(&CloseHandle)>;

Handle OpenHostProcess()
{
    const Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0), CloseHandle);
    PROCESSENTRY32W process{};
    process.dwSize = sizeof(process);
    for (bool more = Process32FirstW(snapshot.get(), &process); more; more = Process32NextW(snapshot.get(), &process)) {
        if (process.th32ProcessID == GetCurrentProcessId())
            return {OpenProcess(SYNCHRONIZE, FALSE, process.th32ParentProcessID), CloseHandle};
    }
    return {nullptr, CloseHandle};
}

void Log(const NVeEntry& entry)
{
    wchar_t executable[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, executable, MAX_PATH - 1);
    const auto log = std::filesystem::path(executable).replace_extension(L".log");
    if (GetFileAttributesW(log.c_str()) == INVALID_FILE_ATTRIBUTES)
        return;

    std::wstring line = std::to_wstring(entry.command);
    for (const wchar_t* const text : {entry.a, entry.b, entry.c, entry.d})
        line.append(L"|").append(text);

    char bytes[2 * sizeof(entry)] = {};
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, bytes, sizeof(bytes), nullptr, nullptr);
    std::ofstream(log, std::ios::app | std::ios::binary) << bytes << '\n';
}

void CallPlugin(const NVeEntry& entry, const char* name)
{
    const HMODULE module = LoadLibraryW(entry.a);
    if (!module)
        return;
    if (const auto function = reinterpret_cast<void*>(GetProcAddress(module, name)))
        reinterpret_cast<NPluginInstallStep*>(function)(entry.b, entry.c);
    FreeLibrary(module);
}

void Perform(const NVeEntry& entry, NVeBlock& block)
{
    switch (entry.command) {
    case NVE_COPY_FILE:
        CopyFileW(entry.a, entry.b, FALSE);
        break;
    case NVE_MOVE_FILE:
        MoveFileW(entry.a, entry.b);
        break;
    case NVE_DELETE_FILE:
        DeleteFileW(entry.a);
        break;
    case NVE_CREATE_DIRECTORY:
        CreateDirectoryW(entry.a, nullptr);
        break;
    case NVE_REMOVE_DIRECTORY:
        RemoveDirectoryW(entry.a);
        break;
    case NVE_WRITE_PROFILE_STRING:
        WritePrivateProfileStringW(entry.c, entry.d, entry.b, entry.a);
        break;
    case NVE_DELETE_PROFILE_STRING:
        WritePrivateProfileStringW(entry.c, entry.d, nullptr, entry.a);
        break;
    case NVE_UPGRADE_VISTA:
        block.result = 0;
        break;
    case NVE_POST_INSTALL:
        CallPlugin(entry, "NPI_PostInstall");
        break;
    case NVE_PRE_UNINSTALL:
        CallPlugin(entry, "NPI_PreUninstall");
        break;
    default:
        break;
    }
}

/// Until it is told to quit, or the host has gone without saying so.
void Serve(NVeBlock& block, HANDLE host)
{
    for (;;) {
        const unsigned next = block.consumed;
        if (next >= block.produced || next >= NVeBlock::kCapacity) {
            if (WaitForSingleObject(host, kPollMs) != WAIT_TIMEOUT)
                return;
            continue;
        }

        MemoryBarrier();
        const NVeEntry entry = block.entries[next];
        Log(entry);
        Perform(entry, block);
        block.consumed = next + 1;
        if (entry.command == NVE_QUIT)
            return;
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, char* arguments, int)
{
    if (std::string_view(arguments) == "Ve.exe Waiting") {
        WaitForSingleObject(OpenHostProcess().get(), INFINITE);
        return EXIT_SUCCESS;
    }

    const Handle mapping(OpenFileMappingW(FILE_MAP_WRITE, FALSE, NVeBlock::kName), CloseHandle);
    const std::unique_ptr<void, decltype(&UnmapViewOfFile)> view(
        MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, sizeof(NVeBlock)), UnmapViewOfFile);
    if (!view || std::string_view(arguments) != "Ve.exe Brisvel")
        return EXIT_FAILURE;

    Serve(*static_cast<NVeBlock*>(view.get()), OpenHostProcess().get());
    return EXIT_SUCCESS;
}
