#include "packer/packer.h"

#include <windows.h>
#include <zlib.h>

#include <fstream>
#include <stdexcept>

namespace standin {
namespace {

constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr int kDefaultMemoryLevel = 8;

const std::map<std::wstring, std::wstring> kKindFolders = {
    {L"Plugin", L"plugins"}, {L"Skin", L"skins"}, {L"Style", L"styles"}};

std::wstring LastSegment(const std::wstring& address)
{
    return address.substr(address.rfind(L'/') + 1);
}

std::wstring ListKey(int index)
{
    wchar_t key[16];
    wsprintfW(key, L"%05d", index);
    return key;
}

void PutFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::filesystem::create_directories(file.parent_path());
    if (!(std::ofstream(file, std::ios::binary) << bytes << std::flush))
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace

std::string PackArchive(const std::vector<std::string>& entries)
{
    std::string archive;
    BYTE sum = 0;
    for (const std::string& entry : entries) {
        archive += std::to_string(entry.size()) + '\n' + entry + '\n';
        sum += entry.size();
    }
    return archive + "CheckSum=" + std::to_string(sum);
}

std::string Gzip(std::string_view bytes)
{
    z_stream stream = {};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, kGzipWindowBits, kDefaultMemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::runtime_error("zlib could not be started");

    std::string packed(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = bytes.size();
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = packed.size();
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

Extension::Extension(const std::wstring& kind, const std::wstring& name)
    : properties{{L"ProductKind", kind},
                 {L"ProductName", name},
                 {L"Version", L"1"},
                 {L"Spec", L"100"},
                 {L"KaUri", L"" NORVANE_TRUSTED_ORIGIN + name + L".ka"},
                 {L"KpkUri", L"" NORVANE_TRUSTED_ORIGIN + name + L".kpk"}}
{}

void Extension::AddFile(const std::wstring& target, std::string content)
{
    lists[L"AddFile"].push_back(target);
    archiveEntries.push_back(std::move(content));
}

std::string Extension::Definition() const
{
    std::wstring text = L"\uFEFF[Property]\r\n";
    for (const auto& [key, value] : properties)
        text += key + L'=' + value + L"\r\n";
    for (const auto& [section, entries] : lists) {
        text += L"\r\n[" + section + L"]\r\n";
        for (int index = 0; const std::wstring& entry : entries)
            text += ListKey(index++) + L'=' + entry + L"\r\n";
    }
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
}

std::string Extension::Archive() const
{
    const std::string archive = PackArchive(archiveEntries);
    return ArchiveAddress().ends_with(L".gz") ? Gzip(archive) : archive;
}

std::wstring Extension::ArchiveAddress() const
{
    std::wstring address = properties.at(L"KpkUri");
    if (properties.at(L"ProductKind") == L"Plugin")
        address.insert(address.rfind(L'/') + 1, L"unicode/");
    return address;
}

std::filesystem::path Extension::Stage(const std::filesystem::path& stagingFolder) const
{
    const std::filesystem::path folder = stagingFolder / kKindFolders.at(properties.at(L"ProductKind"));
    std::filesystem::path archive = folder / LastSegment(ArchiveAddress());
    if (archive.extension() == L".gz")
        archive.replace_extension();
    PutFile(archive, PackArchive(archiveEntries));

    const std::filesystem::path definition = folder / LastSegment(DefinitionAddress());
    PutFile(definition, Definition());
    return definition;
}

} // namespace standin
