/*
 * Gives tests real files to work on: a scratch folder, byte-exact reading and writing, encoded
 * text, folder links, locks and a picture of a folder tree that can be compared. Nothing passes
 * from one test to another but a counter, which keeps the names of scratch folders apart.
 * RemoveTree() cleans up when a TempFolder ends, so what a test holds open below it, such as a
 * Lock(), has to be let go first. LinkFolder() works under Wine, by way of the system's own ln.
 */
#include "support/files.h"

#include "support/desktop.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace support {
namespace {

/// Unlike fs::remove_all(), also takes read-only files, and does not enter folder links.
void RemoveTree(const fs::path& path)
{
    std::error_code ignored;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A missing path gives INVALID_FILE_ATTRIBUTES, which has all bits set, so the test for a
    // reparse point keeps it out as well.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        for (const auto& entry : fs::directory_iterator(path, ignored))
            RemoveTree(entry.path());
    }
    // DeleteFileW() refuses a read-only file. It also refuses a folder or a folder link, which
    // RemoveDirectoryW() then takes, without touching the link's target.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!DeleteFileW(path.c_str()))
        RemoveDirectoryW(path.c_str());
}

std::string UnixPathOf(const fs::path& path)
{
    // Looked up at run time, as only Wine's kernel32 has this function. Elsewhere the answer is an
    // empty string.
    const auto convert =
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name"));
    char* const converted = convert ? reinterpret_cast<char* (*)(const wchar_t*)>(convert)(path.c_str()) : nullptr;
    const std::string text = converted ? converted : "";
    HeapFree(GetProcessHeap(), 0, converted);
    return text;
}

} // namespace

TempFolder::TempFolder()
{
    // Process ids come round again, and a killed test leaves its folder behind.
    static std::atomic<int> count = 0;
    const std::string prefix = "nv" + std::to_string(GetCurrentProcessId()) + "-";
    // create_directories() answers false for a folder that exists, so with nv1234-1 left over the
    // loop goes on to nv1234-2.
    do
        m_oPath = fs::temp_directory_path() / (prefix + std::to_string(++count));
    while (!fs::create_directories(m_oPath));
}

TempFolder::~TempFolder()
{
    RemoveTree(m_oPath);
}

fs::path WriteBytes(const fs::path& file, std::string_view bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    // Set after the opening, this throws at once if that failed, and later if a write does.
    stream.exceptions(std::ios::failbit | std::ios::badbit);
    stream.write(bytes.data(), bytes.size());
    return file;
}

std::string ReadBytes(const fs::path& file)
{
    std::ostringstream bytes;
    // A file that did not open yields no characters. That sets the fail bit of `bytes`, but str()
    // still answers the empty text.
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

std::string Utf16Bytes(std::wstring_view text, bool bigEndian)
{
    std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    // With wchar_t of two bytes, "A" is 41 00 in memory and becomes 00 41.
    for (size_t i = 0; bigEndian && i < bytes.size(); i += sizeof(wchar_t))
        std::swap(bytes[i], bytes[i + 1]);
    return bytes;
}

std::optional<std::string> AnsiBytes(std::wstring_view text)
{
    BOOL usedDefault = FALSE;
    std::string bytes(text.size() * 2, '\0');
    // Without WC_NO_BEST_FIT_CHARS a character could turn into a similar one while `usedDefault`
    // stays FALSE.
    bytes.resize(WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), text.size(), bytes.data(), bytes.size(),
                                     nullptr, &usedDefault));
    return usedDefault ? std::nullopt : std::optional(bytes);
}

bool LinkFolder(const fs::path& link, const fs::path& target)
{
    // The command line starts with "ln" because a program takes the first word for its own name.
    std::string command = "ln -s \"" + UnixPathOf(target) + "\" \"" + UnixPathOf(link) + '"';
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA("Z:\\bin\\ln", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;

    // Wine gives no handle to a process that is not its own.
    return WaitUntil([&] { return fs::exists(link); });
}

fs::path ExecutablePath()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

std::map<std::wstring, std::string> Snapshot(const fs::path& folder)
{
    constexpr size_t kLargestListedContent = 16 * 1024;
    std::map<std::wstring, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::wstring name = entry.path().lexically_relative(folder).generic_wstring();
        // Naming the key is enough to list the folder, with empty content.
        if (entry.is_directory())
            files[name + L'/'];
        else if (entry.file_size() > kLargestListedContent)
            files[name] = std::to_string(entry.file_size());
        else
            files[name] = ReadBytes(entry.path());
    }
    return files;
}

std::shared_ptr<void> Lock(const fs::path& file, unsigned sharing)
{
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE) << file;
    // CloseHandle is the deleter, so the lock lasts until the last copy of the pointer is gone.
    return {handle, CloseHandle};
}

} // namespace support
