// The exports that the installer calls when a definition names this module under "PostInstall" or "PreUninstall". The
// module is loaded for the call alone, so there is no plug-in object yet.

#include <norvane/norvane.h>

namespace {

NString NotePath(const wchar_t* profileRoot)
{
    NString path(profileRoot);
    if (!path.IsEmpty() && path.c_str()[path.GetLength() - 1] != L'\\')
        path += L'\\';
    path += L"Sample.txt";
    return path;
}

} // namespace

/// Leaves a note in the profile, where a real plug-in would set up its data.
extern "C" __declspec(dllexport) bool NPI_PostInstall(const wchar_t* /*hostPath*/, const wchar_t* profileRoot)
{
    const HANDLE note = CreateFileW(NotePath(profileRoot).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (note == INVALID_HANDLE_VALUE)
        return false;

    constexpr char kText[] = "The sample plug-in is installed.\r\n";
    DWORD written = 0;
    const bool done = WriteFile(note, kText, sizeof kText - 1, &written, nullptr);
    CloseHandle(note);
    return done;
}

/// A note that is gone already must not keep the user from uninstalling.
extern "C" __declspec(dllexport) bool NPI_PreUninstall(const wchar_t* /*hostPath*/, const wchar_t* profileRoot)
{
    const NString path = NotePath(profileRoot);
    return DeleteFileW(path.c_str()) || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}
