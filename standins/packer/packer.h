#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace standin {

/// The bytes of a ".kpk" archive.
std::string PackArchive(const std::vector<std::string>& entries);

std::string Gzip(std::string_view bytes);

/// An extension as its maker describes it, from which its definition and its archive are made.
struct Extension {
    /// `kind` is "Plugin", "Skin" or "Style". Version 1, at addresses on the trusted site that are named after it.
    Extension(const std::wstring& kind, const std::wstring& name);

    /// Adds an "AddFile" entry and the archive entry that goes with it.
    void AddFile(const std::wstring& target, std::string content);

    /// The bytes of the ".ka" file, in UTF-16 so that it reads the same in every language.
    std::string Definition() const;
    /// The bytes at ArchiveAddress(): compressed when that ends in ".gz".
    std::string Archive() const;

    std::wstring DefinitionAddress() const { return properties.at(L"KaUri"); }
    /// Where the installer asks for the archive, which for a plug-in is a folder below its "KpkUri".
    std::wstring ArchiveAddress() const;

    /// Leaves both files in the host's staging folder as a download does, and answers the path of the definition.
    std::filesystem::path Stage(const std::filesystem::path& stagingFolder) const;

    std::map<std::wstring, std::wstring> properties;
    /// The entries by section, such as "AddFolder" or "AddMenu".
    std::map<std::wstring, std::vector<std::wstring>> lists;
    std::vector<std::string> archiveEntries;
};

} // namespace standin
