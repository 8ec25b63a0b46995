#include "installer/kpk_archive.h"

#include <norvane/base/holders.h>
#include <norvane/formats/gzip.h>

#include "base/no_throw.h"
#include "installer/addresses.h"
#include "installer/fetch.h"
#include "installer/safe_names.h"
#include "os/file.h"
#include "os/known_folders.h"

#include <algorithm>
#include <atomic>
#include <charconv>

namespace norvane {
namespace {

constexpr size_t kBlockSize = 512 * 1024;
constexpr size_t kLongestLine = 1023;
constexpr std::string_view kTrailer = "CheckSum=";
constexpr std::wstring_view kCompressedSuffix = L".gz";
constexpr wchar_t kUnpackFolderPrefix[] = L"Brisvel_Kpk_";
constexpr wchar_t kInUseName[] = L"InUse.lock";

/// The folder into which this thread unpacks, while an UnpackFolder lives.
thread_local const std::wstring* s_pUnpackFolder = nullptr;

/// Hands a file out in pieces of at most one block, however large its entries are.
class BlockReader {
public:
    explicit BlockReader(HANDLE file) : m_hFile(file), m_pBlock(std::make_unique_for_overwrite<char[]>(kBlockSize)) {}

    /// Up to `most` bytes, valid until the next call; none at the end of the file and after an error.
    std::string_view Take(std::uint64_t most)
    {
        if (m_strUnread.empty())
            m_strUnread = {m_pBlock.get(), ReadBytes(m_hFile, m_pBlock.get(), kBlockSize).value_or(0)};
        const std::string_view piece = m_strUnread.substr(0, std::min<std::uint64_t>(most, kBlockSize));
        m_strUnread.remove_prefix(piece.size());
        return piece;
    }

    /// With its line feed; empty at the end of the file.
    std::string TakeLine()
    {
        std::string line;
        while (line.size() < kLongestLine && !line.ends_with('\n')) {
            const std::string_view byte = Take(1);
            if (byte.empty())
                break;
            line += byte;
        }
        return line;
    }

private:
    HANDLE m_hFile;
    std::unique_ptr<char[]> m_pBlock;
    std::string_view m_strUnread;
};

std::optional<std::int64_t> LeadingNumber(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r+"), text.size()));
    std::int64_t number = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc())
        return std::nullopt;
    return number;
}

bool CopyBytes(BlockReader& reader, std::uint64_t size, HANDLE target)
{
    while (size > 0) {
        const std::string_view piece = reader.Take(size);
        if (piece.empty() || !WriteBytes(target, piece))
            return false;
        size -= piece.size();
    }
    return true;
}

/// Under Wine, CREATE_ALWAYS cuts even a new file to nothing, and Linux's usual file system writes a file that was cut
/// to nothing out to the disk as soon as it is closed, lest a crash leave it empty. Every entry then went to the disk
/// at once, and deleting it waited for that. So a new file is made without the cut; only one left by an earlier archive
/// is emptied.
UniqueFile CreateEntryFile(const std::wstring& path)
{
    UniqueFile file = OpenForWriting(path, CREATE_NEW);
    return file ? std::move(file) : OpenForWriting(path, CREATE_ALWAYS);
}

bool UnpackEntry(BlockReader& reader, std::uint64_t size, unsigned index)
{
    const auto path = TemporaryEntryPath(index);
    UniqueFile file = path ? CreateEntryFile(*path) : nullptr;
    if (!file)
        return false;
    if (CopyBytes(reader, size, file.get()) && !reader.Take(1).empty())
        return true;

    file.reset();
    DeleteFileW(path->c_str());
    return false;
}

/// Marks `folder` as in use by this process, unless another has marked it. A mark is only lost with its holder.
UniqueFile MarkInUse(const std::wstring& folder)
{
    return UniqueFile(
        NullIfInvalid(CreateFileW((folder + kInUseName).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr)));
}

/// Deletes the files of a folder that this process has marked, and then the folder.
void RemoveMarkedFolder(const std::wstring& folder, UniqueFile mark)
{
    for (const FolderEntry& entry : ListFolder(folder).value_or(std::vector<FolderEntry>())) {
        if (!entry.IsFolder() && entry.name != kInUseName)
            ForceDeleteFile(entry.path);
    }
    mark.reset();
    RemoveDirectoryW(folder.c_str());
}

/// The folders of unpackings whose processes ended before they could remove them.
void RemoveAbandonedUnpackFolders(const std::wstring& temporary)
{
    const auto folders = ListFolder(temporary, std::wstring(kUnpackFolderPrefix) + L'*');
    for (const FolderEntry& entry : folders.value_or(std::vector<FolderEntry>())) {
        if (!entry.IsFolder() || entry.IsLink())
            continue;
        // A mark that a living process holds cannot be deleted; one that outlived a power cut can.
        const std::wstring folder = entry.path + L'\\';
        DeleteFileW((folder + kInUseName).c_str());
        if (UniqueFile mark = MarkInUse(folder))
            RemoveMarkedFolder(folder, std::move(mark));
    }
}

bool Decompress(const std::wstring& compressed)
{
    const NComPtr<IUnknown> object(NGZip::CreateInstance());
    const auto gzip = NfxQueryInterface<NIGZip>(object.Get());
    return gzip && gzip->ExpandFile2File(nullptr, compressed.c_str()) == GZipResult::Done;
}

} // namespace

bool DownloadKpkFile(const std::wstring& address, const std::wstring& localFile)
{
    if (ClassifyKpkUri(address) == NPK_INVALID)
        return false;

    NHttpConnection connection;
    const auto body = Fetch(connection, address);
    if (!body)
        return false;

    const bool compressed = address.ends_with(kCompressedSuffix);
    const bool stored = WriteWholeFile(localFile, *body) && (!compressed || Decompress(localFile));
    if (compressed || !stored)
        DeleteFileW(localFile.c_str());
    return stored;
}

std::optional<std::wstring> ExpandedArchivePath(std::wstring_view path)
{
    if (path.ends_with(kCompressedSuffix))
        path.remove_suffix(kCompressedSuffix.size());
    if (!IsSafeFileName(FileNameOf(path)))
        return std::nullopt;
    return std::wstring(path);
}

UnpackFolder::UnpackFolder() : m_pOuter(s_pUnpackFolder)
{
    s_pUnpackFolder = &m_strFolder;
    const std::wstring temporary = UserTemporaryFolder();
    if (temporary.empty())
        return;
    NoThrow([&] { RemoveAbandonedUnpackFolders(temporary); });

    // The process and a count keep the names apart. A folder is only ever used by the one that made it, so a name that
    // is taken, even by a folder that waits to be removed, is passed over.
    constexpr int kAttempts = 100;
    static std::atomic<unsigned> s_nMade;
    const std::wstring prefix = temporary + kUnpackFolderPrefix + std::to_wstring(GetCurrentProcessId()) + L'-';
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::wstring folder = prefix + std::to_wstring(s_nMade++) + L'\\';
        if (!CreateDirectoryW(folder.c_str(), nullptr)) {
            if (GetLastError() == ERROR_ALREADY_EXISTS)
                continue;
            return;
        }
        if ((m_hInUse = MarkInUse(folder))) {
            m_strFolder = folder;
            return;
        }
        // Another start took the new folder for an abandoned one, and removes it.
        if (GetLastError() != ERROR_FILE_EXISTS) {
            RemoveDirectoryW(folder.c_str());
            return;
        }
    }
}

UnpackFolder::~UnpackFolder()
{
    s_pUnpackFolder = m_pOuter;
    if (*this)
        NoThrow([&] { RemoveMarkedFolder(m_strFolder, std::move(m_hInUse)); });
}

std::optional<std::wstring> TemporaryEntryPath(unsigned index)
{
    wchar_t name[32];
    wsprintfW(name, L"Brisvel_Kpk_Temp_%08d", index);
    if (s_pUnpackFolder)
        return s_pUnpackFolder->empty() ? std::nullopt : std::optional(*s_pUnpackFolder + name);
    return TemporaryFilePath(name);
}

bool UnpackKpkFile(HANDLE archive, unsigned& count)
{
    const std::int64_t archiveSize = SizeOfFile(archive).value_or(0);
    BlockReader reader(archive);
    for (BYTE sum = 0;; ++count) {
        const std::string line = reader.TakeLine();
        if (line.starts_with(kTrailer))
            return static_cast<BYTE>(LeadingNumber(line.substr(kTrailer.size())).value_or(0)) == sum;

        const auto size = LeadingNumber(line);
        if (!size || *size < 0 || *size > archiveSize || !UnpackEntry(reader, *size, count))
            return false;
        sum += static_cast<BYTE>(*size);
    }
}

bool ExpandKpkArchive(const std::wstring& path, unsigned& count)
{
    count = 0;
    const UniqueFile archive = OpenForReading(path);
    return archive && UnpackKpkFile(archive.get(), count);
}

} // namespace norvane
