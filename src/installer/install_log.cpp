#include "installer/install_log.h"

#include "base/module.h"
#include "host/host_access.h"
#include "os/file.h"
#include "os/version.h"
#include "text/text_tools.h"

namespace norvane {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

// A part of a record could shift all later ones by a byte, so it is taken back.
bool Append(HANDLE file, std::string_view bytes)
{
    LARGE_INTEGER end;
    if (!SetFilePointerEx(file, {}, &end, FILE_END))
        return false;
    if (WriteBytes(file, bytes) && FlushFileBuffers(file))
        return true;

    if (SetFilePointerEx(file, end, nullptr, FILE_BEGIN))
        SetEndOfFile(file);
    return false;
}

} // namespace

std::wstring BesideInstallLogs(const wchar_t* name)
{
    if (!IsVistaOrLater())
        return BesideHostExecutable(name);
    const auto staging = HostFolderPath(HostFolder::Staging);
    return staging ? FullPath(*staging + L"..\\" + name) : L"";
}

InstallLog::InstallLog()
    : m_strPath(TemporaryInstallLogPath()), m_hFile(OpenForWriting(m_strPath, OPEN_ALWAYS, kShareAll))
{}

InstallLog::~InstallLog()
{
    const bool empty = m_hFile && SizeOfFile(m_hFile.get()) == 0u;
    m_hFile.reset();
    if (empty)
        DeleteFileW(m_strPath.c_str());
}

void InstallLog::WriteLine(std::wstring_view text)
{
    const std::wstring line = std::wstring(text) + L"\r\n";
    if (m_hFile)
        Append(m_hFile.get(), {reinterpret_cast<const char*>(line.data()), line.size() * sizeof(wchar_t)});
}

void WriteInstallLogLine(InstallLog* log, std::wstring_view format, std::initializer_list<std::wstring_view> values)
{
    if (log)
        log->WriteLine(FormatText(format, values));
}

std::wstring TemporaryInstallLogPath()
{
    return BesideInstallLogs(L"KavalonTmp.log");
}

std::optional<std::wstring> ReadInstallLog(const std::wstring& path)
{
    const auto bytes = ReadWholeFile(path, kShareAll);
    if (!bytes)
        return std::nullopt;

    std::wstring text(bytes->size() / sizeof(wchar_t), L'\0');
    bytes->copy(reinterpret_cast<char*>(text.data()), text.size() * sizeof(wchar_t));
    return text;
}

bool MoveInstallLogToHistory()
{
    const std::wstring path = TemporaryInstallLogPath();
    const auto bytes = ReadWholeFile(path);
    if (!bytes)
        return false;

    const UniqueFile history = OpenForWriting(BesideInstallLogs(L"Kavalon.log"), OPEN_ALWAYS);
    return history && Append(history.get(), *bytes) && DeleteFileW(path.c_str());
}

} // namespace norvane
