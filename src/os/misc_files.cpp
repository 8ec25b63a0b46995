#include <norvane/os/misc.h>

#include "base/no_throw.h"
#include "host/host_access.h"
#include "os/file.h"
#include "os/style_selection.h"
#include "text/text_tools.h"

#include <algorithm>
#include <climits>

using namespace norvane;

namespace {

bool FindInHostFolder(unsigned folder, std::wstring_view name, NString& path)
{
    auto candidate = HostFolderPath(folder);
    if (!candidate || !PathExists(candidate->append(name)))
        return false;
    path = candidate->c_str();
    return true;
}

bool RemoveTree(const std::wstring& folder)
{
    // With a trailing separator the name stands for the folder behind a link.
    const std::wstring name(WithoutTrailingSeparator(folder));
    const bool isLink = GetFileAttributesW(name.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT;
    const auto entries = isLink ? std::vector<FolderEntry>() : ListFolder(folder);
    if (!entries)
        return false;

    for (const FolderEntry& entry : *entries) {
        if (entry.IsFolder())
            RemoveTree(entry.path);
        else
            DeleteFileW(entry.path.c_str());
    }
    return RemoveDirectoryW(folder.c_str());
}

bool CopyOneFile(const std::wstring& target, const std::wstring& source, bool overwrite)
{
    return (!overwrite && FileExists(target)) || CopyFileW(source.c_str(), target.c_str(), !overwrite);
}

/// `inUse` holds the folders that the copy is reading or filling: a link back to one of them would never end.
bool CopyTree(const std::wstring& destination, const std::wstring& source, bool overwrite,
              std::vector<std::optional<FolderIdentity>> inUse)
{
    const auto identity = IdentityOfFolder(source);
    if (identity && std::ranges::count(inUse, identity) != 0)
        return false;

    const auto entries = ListFolder(source);
    if (!entries || !EnsureFolder(destination))
        return false;
    inUse.insert(inUse.end(), {identity, IdentityOfFolder(destination)});

    bool complete = true;
    for (const FolderEntry& entry : *entries) {
        const std::wstring target = JoinPath(destination, entry.name);
        complete &= entry.IsFolder() ? CopyTree(target, entry.path, overwrite, inUse)
                                     : CopyOneFile(target, entry.path, overwrite);
    }
    return complete;
}

} // namespace

bool NMisc::IsFileExist(const wchar_t* path)
{
    return PathExists(path);
}

unsigned NMisc::GetFileSize(const wchar_t* path)
{
    const UniqueFile file = OpenForReading(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
    return file ? std::min<std::uint64_t>(SizeOfFile(file.get()).value_or(0), UINT_MAX) : 0;
}

bool NMisc::IsFileExt(const wchar_t* path, const wchar_t* extension)
{
    return EndsWithIgnoringCase(View(path), View(extension));
}

bool NMisc::IsFileExistInFolder(unsigned firstFolder, unsigned secondFolder, const wchar_t* name, NString& path)
{
    return NoThrow([&] {
        const auto holdsIt = [&](unsigned folder) { return FindInHostFolder(folder, View(name), path); };
        return holdsIt(firstFolder) ||
               (firstFolder == HostFolder::UserResources && holdsIt(HostFolder::UserResourcesFallback)) ||
               holdsIt(secondFolder) ||
               (secondFolder == HostFolder::SharedResources && holdsIt(HostFolder::SharedResourcesFallback));
    });
}

bool NMisc::FindResourceFile(const wchar_t* name, NString& path)
{
    wchar_t style[MAX_PATH];
    wchar_t language[MAX_PATH];
    DetectStyle(style);
    DetectLanguage(language);

    const bool found = NoThrow([&] {
        const std::wstring localized = FormatText(L"%s\\%s\\%s", {style, language, View(name)});
        return FindInHostFolder(HostFolder::ResourceRoot, localized, path) ||
               FindInHostFolder(HostFolder::ResourceRoot, View(name), path) ||
               IsFileExistInFolder(HostFolder::UserResources, HostFolder::SharedResources, name, path);
    });
    if (!found)
        path = L"";
    return found;
}

bool NMisc::DeleteFileSafety(const wchar_t* path)
{
    return ForceDeleteFile(path);
}

bool NMisc::RemoveRecursiveDirectory(const wchar_t* folder)
{
    return FolderExists(folder) && NoThrow([folder] { return RemoveTree(folder); });
}

bool NMisc::CopyRecursiveDirectory(const wchar_t* destination, const wchar_t* source, bool overwrite)
{
    return destination && source && NoThrow([&] {
               return !IsInsideFolder(destination, source) && CopyTree(destination, source, overwrite, {});
           });
}
