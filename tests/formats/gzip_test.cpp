/*
 * Drives NGZip through files in a temporary folder, comparing its output with zlib's and its
 * result codes with fixed values. Compressed and Expand write the input, run one conversion and
 * leave both files in place, so a count of two files shows that nothing temporary stayed behind.
 * Import hooks make the library's reads and writes fail or record its flushes and renames. The
 * GzipSave test runs savers in separate processes, which are killed or paused halfway, and uses
 * small marker files to keep them in step with the test.
 */
#include <norvane/base/holders.h>
#include <norvane/formats/gzip.h>

#include "support/desktop.h"
#include "support/failing_step.h"
#include "support/host_test.h"
#include "support/import_hook.h"
#include "support/installation.h"
#include "support/leftovers.h"

#include <gmock/gmock.h>

#include <zlib.h>

using namespace support;
using namespace std::string_literals;

namespace {

/// Several blocks long, and compressible.
std::string Sample()
{
    std::string text;
    for (int i = 0; i < 12'000; ++i)
        text += std::to_string(i * i % 977) + "aaaa\n";
    return text;
}

class Gzip : public testing::Test {
protected:
    std::string Compressed(const std::string& text)
    {
        // Both conversions take the target first and the source second.
        EXPECT_EQ(gzip->CompressFile2File(packed.c_str(), WriteBytes(plain, text).c_str()), GZipResult::Done);
        return ReadBytes(packed);
    }

    unsigned Expand(const std::string& bytes)
    {
        // Nothing is asserted here, so that callers can pass damaged bytes and check the code
        // themselves. The previous packed file is overwritten.
        return gzip->ExpandFile2File(plain.c_str(), WriteBytes(packed, bytes).c_str());
    }

    int FileCount() const { return std::distance(fs::directory_iterator(root.Path()), {}); }

    const TempFolder root;
    const fs::path plain = root / L"書庫한.txt";
    const fs::path packed = root / L"書庫한.txt.GZ";
    const NComPtr<NGZip> gzip{static_cast<NGZip*>(NGZip::CreateInstance())};
};

TEST_F(Gzip, RestoresWhatItCompressedUnderTheNameWithoutTheExtension)
{
    for (const std::string& text : {Sample(), ""s}) {
        EXPECT_TRUE(Compressed(text).starts_with("\x1F\x8B"));
        WriteBytes(plain, "to be replaced");
        // Without a target, the name comes from the source by dropping its extension, here in
        // capitals, so the text lands in the plain file again.
        EXPECT_EQ(gzip->ExpandFile2File(nullptr, packed.c_str()), GZipResult::Done);
        EXPECT_TRUE(ReadBytes(plain) == text);
        EXPECT_EQ(FileCount(), 2);
    }

    // Data without the gzip signature is copied through unchanged rather than refused, as zlib
    // does when it reads.
    EXPECT_EQ(Expand("unpacked on the way"), GZipResult::Done);
    EXPECT_EQ(ReadBytes(plain), "unpacked on the way");
}

TEST_F(Gzip, CompressesAsZlibDoesWithTheLastValidLevelAndStrategy)
{
    const struct {
        int level, strategy;
        const char* mode;
    } cases[] = {{10, 4, "wb6"}, {0, 0, "wb0"}, {9, 1, "wb9f"}, {1, 2, "wb1h"}, {-1, 3, "wb1R"}, {4, -1, "wb4R"}};
    const std::string text = Sample();
    for (const auto& [level, strategy, mode] : cases) {
        // The peer writes to the same packed file, so its bytes have to be read before Compressed
        // overwrites them.
        const gzFile peer = gzopen_w(packed.c_str(), mode);
        gzwrite(peer, text.data(), text.size());
        gzclose(peer);
        const std::string expected = ReadBytes(packed);

        gzip->SetCompressLevel(level);
        gzip->SetStrategy(strategy);
        // Stored blocks end where the writes do, so only their sum is comparable.
        EXPECT_TRUE(level == 0 ? Compressed(text).size() > text.size() : Compressed(text) == expected) << mode;
    }
}

TEST_F(Gzip, RejectsDamagedDataAndKeepsTheOldOutput)
{
    const std::string whole = Compressed(Sample());
    std::string wrongChecksum = whole;
    // A gzip file ends with four bytes of checksum and four of length, so this flips one bit in
    // the checksum and leaves the compressed data intact.
    wrongChecksum[whole.size() - 8] ^= 1;
    WriteBytes(plain, "old");

    EXPECT_EQ(Expand(wrongChecksum), static_cast<unsigned>(Z_DATA_ERROR));
    // The cuts fall in the ten-byte header, in the middle of the data, just before the checksum
    // and one byte before the end. An empty file counts as cut short too, not as plain data to
    // copy. The codes are negative in zlib and come back as unsigned.
    for (const size_t size : {0u, 1u, 2u, 9u, whole.size() / 2, whole.size() - 8, whole.size() - 1})
        EXPECT_EQ(Expand(whole.substr(0, size)), static_cast<unsigned>(Z_BUF_ERROR)) << size;
    EXPECT_EQ(ReadBytes(plain), "old");
    EXPECT_EQ(FileCount(), 2);
}

TEST_F(Gzip, LeavesAUsersFilesBesideItsOutputAlone)
{
    // These names carry the current thread's number, as a temporary name might, and belong to
    // someone else. The saves must neither reuse nor delete them, which makes four files in the
    // end.
    const std::wstring thread = L"." + std::to_wstring(GetCurrentThreadId()) + L".tmp";
    const fs::path besidePacked = WriteBytes(packed.wstring() + thread, "mine");
    const fs::path besidePlain = WriteBytes(plain.wstring() + thread, "mine");
    const std::string packedText = Compressed(Sample());
    EXPECT_EQ(Expand(packedText), GZipResult::Done);
    EXPECT_EQ(ReadBytes(besidePacked), "mine");
    EXPECT_EQ(ReadBytes(besidePlain), "mine");
    EXPECT_EQ(FileCount(), 4);
}

TEST_F(Gzip, RemovesWhatEndedSavesLeftBesideItsOutputAndNothingElse)
{
    const std::string text = Sample();
    // PlaceLeftoversBeside returns the files that have to survive. The others it places must be
    // gone after the save, or the comparison of the whole folder below fails.
    std::vector<fs::path> expected = PlaceLeftoversBeside(packed);
    EXPECT_EQ(gzip->CompressFile2File(packed.c_str(), WriteBytes(plain, text).c_str()), GZipResult::Done);
    for (const fs::path& staying : PlaceLeftoversBeside(plain))
        expected.push_back(staying);
    EXPECT_EQ(gzip->ExpandFile2File(nullptr, packed.c_str()), GZipResult::Done);
    EXPECT_TRUE(ReadBytes(plain) == text);

    expected.insert(expected.end(), {plain, packed});
    EXPECT_THAT(std::vector<fs::path>(fs::directory_iterator(root.Path()), {}),
                testing::UnorderedElementsAreArray(expected));
}

TEST_F(Gzip, WritesUnderAnyNameThatAPlainWriteTakes)
{
    for (const size_t length : {248u, 255u}) {
        // Both names have exactly the tested length, as ".gz" takes three characters of it. At 255
        // the name fills what NTFS allows for one component, so nothing can be appended to it for
        // a temporary file.
        const fs::path longPacked = root / (std::wstring(length - 3, L'p') + L".gz");
        const fs::path longPlain = root / std::wstring(length, L'q');
        ASSERT_NO_THROW(WriteBytes(longPlain, "plain")) << length;
        EXPECT_EQ(gzip->CompressFile2File(longPacked.c_str(), longPlain.c_str()), GZipResult::Done) << length;
        EXPECT_EQ(gzip->ExpandFile2File(longPlain.c_str(), longPacked.c_str()), GZipResult::Done) << length;
        EXPECT_EQ(ReadBytes(longPlain), "plain");
        EXPECT_EQ(FileCount(), 2) << length;
        fs::remove(longPacked);
        fs::remove(longPlain);
    }
}

TEST_F(Gzip, NoticesACutAtAnyByteAlsoWhereABlockIsJustFull)
{
    const std::string whole = Compressed(std::string(40'000, 'a'));
    // The loop stops short of the full size, which is the one length that expands without error.
    // The repetitive text compresses to so little that trying every cut is cheap.
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_EQ(Expand(whole.substr(0, size)), static_cast<unsigned>(Z_BUF_ERROR)) << size;
}

TEST_F(Gzip, NamesTheFileThatCannotBeUsed)
{
    const fs::path nowhere = root / L"no/such.gz";
    Compressed("text");

    // The plain name has no gzip extension to drop, so no target can be derived from it, and a
    // null source gives the same code.
    EXPECT_EQ(gzip->ExpandFile2File(nullptr, plain.c_str()), 33u);
    EXPECT_EQ(gzip->ExpandFile2File(nullptr, nullptr), 33u);
    EXPECT_EQ(gzip->ExpandFile2File(nullptr, nowhere.c_str()), 48u);
    EXPECT_EQ(gzip->ExpandFile2File(nowhere.c_str(), packed.c_str()), 65u);
    EXPECT_EQ(gzip->CompressFile2File(packed.c_str(), nowhere.c_str()), 48u);
    EXPECT_EQ(gzip->CompressFile2File(nowhere.c_str(), plain.c_str()), 67u);
    {
        // A locked target of an expansion gives the same 65 as one in a missing folder, but a
        // locked source of a compression gives 16384 where a missing one gives 48. The lock ends
        // with this block, so that the next calls meet only the lock on the packed file.
        const auto locked = Lock(plain);
        EXPECT_EQ(gzip->ExpandFile2File(nullptr, packed.c_str()), 65u);
        EXPECT_EQ(gzip->CompressFile2File(packed.c_str(), plain.c_str()), 16384u);
    }
    const auto locked = Lock(packed);
    EXPECT_EQ(gzip->ExpandFile2File(nullptr, packed.c_str()), 66u);
    EXPECT_EQ(gzip->CompressFile2File(packed.c_str(), plain.c_str()), 67u);
    EXPECT_EQ(FileCount(), 2);
}

int RefuseToWrite(int, const void*, unsigned)
{
    return -1;
}

// One function replaces both ReadFile and WriteFile, whose parameters are passed alike. It leaves
// the count and the error code as they were.
BOOL WINAPI RefuseTransfer(HANDLE, void*, DWORD, DWORD*, OVERLAPPED*)
{
    return FALSE;
}

TEST_F(Gzip, ReportsADiskThatFailsAlsoAtTheClose)
{
    // The text is too short to fill zlib's buffer, so the refused write comes when the file is
    // closed. A result taken before the close would miss it.
    const std::string old = Compressed("short enough to stay in the buffer");
    {
        const ImportHook full("_write", RefuseToWrite);
        EXPECT_EQ(gzip->CompressFile2File(packed.c_str(), plain.c_str()), 87u);
    }
    // These hooks stay until the test ends, yet the last line still reads the packed file, because
    // they do not reach the test's own file functions.
    const ImportHook unreadable("ReadFile", RefuseTransfer);
    const ImportHook full("WriteFile", RefuseTransfer);
    EXPECT_EQ(gzip->CompressFile2File(packed.c_str(), plain.c_str()), 80u);
    EXPECT_EQ(gzip->ExpandFile2File(nullptr, packed.c_str()), 81u);
    EXPECT_EQ(ReadBytes(packed), old);
}

/// Watches the library's writes through to the disk and its renames: each file that it puts in another's place must
/// have been written through whole before.
class WriteThroughWatch {
public:
    WriteThroughWatch()
    {
        // The hooks are static functions and find their watch through this pointer, so there can
        // be one watch at a time, and the library must not save while it is being built.
        s_pActive = this;
        s_fnFlush = m_oFlushHook.Original<decltype(FlushFileBuffers)>();
        s_fnMove = m_oMoveHook.Original<decltype(MoveFileExW)>();
    }
    ~WriteThroughWatch() { s_pActive = nullptr; }

    /// For each rename, in order, whether the file was on the disk as it was renamed.
    std::vector<bool> renamedWhole;

private:
    /// The file and its size.
    using Identity = std::tuple<DWORD, DWORD, DWORD, DWORD, DWORD>;

    static std::optional<Identity> IdentityOf(HANDLE file)
    {
        BY_HANDLE_FILE_INFORMATION info;
        if (!GetFileInformationByHandle(file, &info))
            return std::nullopt;
        return Identity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow, info.nFileSizeHigh,
                        info.nFileSizeLow};
    }

    static BOOL WINAPI Flush(HANDLE file)
    {
        const BOOL flushed = s_fnFlush(file);
        // The file is recorded after the real flush and only if that succeeded, so a failed flush
        // makes the later rename count as not whole.
        if (const auto identity = IdentityOf(file); flushed && identity)
            s_pActive->m_vecFlushed.push_back(*identity);
        return flushed;
    }

    static BOOL WINAPI Move(const wchar_t* from, const wchar_t* to, DWORD flags)
    {
        // Asking for no access and sharing everything lets the file be inspected whoever has it
        // open. If it cannot be opened, it has no identity and is recorded as false. The handle is
        // closed before the rename.
        const HANDLE file = CreateFileW(from, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
        const auto identity = IdentityOf(file);
        CloseHandle(file);
        s_pActive->renamedWhole.push_back(identity && std::ranges::count(s_pActive->m_vecFlushed, *identity));
        return s_fnMove(from, to, flags);
    }

    static inline WriteThroughWatch* s_pActive = nullptr;
    static inline decltype(&FlushFileBuffers) s_fnFlush;
    static inline decltype(&MoveFileExW) s_fnMove;

    // Declared before the hooks, so that the list exists before they can call into this object and
    // outlives them.
    std::vector<Identity> m_vecFlushed;
    ImportHook m_oFlushHook{"FlushFileBuffers", Flush};
    ImportHook m_oMoveHook{"MoveFileExW", Move};
};

TEST_F(Gzip, WritesItsOutputThroughToTheDiskBeforeItTakesTheTargetsPlace)
{
    const std::string text = Sample();
    WriteBytes(plain, text);
    WriteBytes(packed, "old");
    // The input files are written before the watch begins, so the two expected entries are the
    // renames of the compression and of the expansion.
    const WriteThroughWatch watch;
    EXPECT_EQ(gzip->CompressFile2File(packed.c_str(), plain.c_str()), GZipResult::Done);
    EXPECT_EQ(gzip->ExpandFile2File(nullptr, packed.c_str()), GZipResult::Done);
    EXPECT_TRUE(ReadBytes(plain) == text);
    EXPECT_EQ(watch.renamedWhole, std::vector({true, true}));
}

/// The folder of a test below, which a process of it compresses "source.txt" in.
fs::path SaveFolder()
{
    return InstallationRoot() / L"data";
}

/// Compresses "source.txt" into the file named by the argument, and passes the second block that it reads to `Stop`.
template <void (*Stop)()>
void CompressAndStopAtTheSecondBlock()
{
    // The hook is a plain function pointer and cannot capture anything, so the original function
    // and the count of calls are static. The count starts once for each process, which suits a
    // body that runs once in its own.
    static decltype(&ReadFile) s_fnRead;
    const ImportHook hook(
        "ReadFile", +[](HANDLE file, void* buffer, DWORD size, DWORD* read, OVERLAPPED* overlapped) WINAPI {
            static int s_nCalls = 0;
            if (++s_nCalls == 2)
                Stop();
            return s_fnRead(file, buffer, size, read, overlapped);
        });
    s_fnRead = hook.Original<decltype(ReadFile)>();
    const NComPtr<NGZip> gzip{static_cast<NGZip*>(NGZip::CreateInstance())};
    EXPECT_EQ(gzip->CompressFile2File((SaveFolder() / BodyArgument()).c_str(), (SaveFolder() / L"source.txt").c_str()),
              GZipResult::Done);
}

void EndTheProcess()
{
    // Ending the process this way runs no destructors, so the unfinished output stays on the disk
    // as after a crash. The exit code tells this end from a normal one.
    TerminateProcess(GetCurrentProcess(), FailingStep::kEndedByStep);
}

void WaitToBeLetGo()
{
    // The marker tells the test that the save is halfway, and the saver then holds its file open
    // until the test creates "go".
    WriteBytes(SaveFolder() / L"waiting", "");
    EXPECT_TRUE(WaitUntil([] { return fs::exists(SaveFolder() / L"go"); }));
}

DWORD RunToItsEnd(const Installation& installation, Installation::Body body, const std::wstring& argument)
{
    DWORD exitCode = 0;
    const HANDLE process = installation.Start(body, argument);
    // The caller owns the handle that Start returns. The exit code has its final value once the
    // wait is over.
    WaitForSingleObject(process, INFINITE);
    GetExitCodeProcess(process, &exitCode);
    CloseHandle(process);
    return exitCode;
}

/// The files beside the source and the output.
std::map<std::wstring, std::string> Leftovers(const fs::path& folder, const fs::path& output)
{
    // The map holds contents as well as names, so comparing two of them also shows whether a file
    // was altered. Markers and expanded files have to be removed first, or they count as
    // leftovers.
    std::map<std::wstring, std::string> files = Snapshot(folder);
    files.erase(L"source.txt");
    files.erase(output.filename().wstring());
    return files;
}

TEST(GzipSave, LeavesOneFileAtMostWhenKilledAndNeverTouchesARunningWritersFile)
{
    const Installation installation;
    const fs::path folder = installation.Root() / L"data";
    const std::string text = Sample();
    WriteBytes(folder / L"source.txt", text);
    const NComPtr<NGZip> gzip{static_cast<NGZip*>(NGZip::CreateInstance())};

    // The long name leaves no room for the whole suffix.
    for (const std::wstring& name : {std::wstring(L"a.txt.gz"), std::wstring(252, L'n') + L".gz"}) {
        const fs::path packed = folder / name;
        for (int kill = 0; kill < 3; ++kill) {
            // Each killed save leaves one unfinished file. The number stays at one over three
            // kills because every save first clears what the one before it left.
            EXPECT_EQ(RunToItsEnd(installation, CompressAndStopAtTheSecondBlock<EndTheProcess>, name),
                      FailingStep::kEndedByStep);
            EXPECT_EQ(Leftovers(folder, packed).size(), 1u) << kill << " " << name.size();
        }

        const HANDLE writer = installation.Start(CompressAndStopAtTheSecondBlock<WaitToBeLetGo>, name);
        // The writer may still hold its sign while it closes it.
        ASSERT_TRUE(WaitUntil([&] {
            std::error_code error;
            return fs::remove(folder / L"waiting", error);
        }));
        const auto writing = Leftovers(folder, packed);
        EXPECT_EQ(writing.size(), 1u) << "the file of the ended process is gone";
        EXPECT_EQ(gzip->CompressFile2File(packed.c_str(), (folder / L"source.txt").c_str()), GZipResult::Done);
        // A second save to the same target completes while the first is paused, and the paused
        // writer's file keeps its name and content.
        EXPECT_EQ(Leftovers(folder, packed), writing);

        WriteBytes(folder / L"go", "");
        EXPECT_EQ(WaitForSingleObject(writer, INFINITE), WAIT_OBJECT_0);
        // Starting from 1 keeps a failed query from passing as a successful end.
        DWORD exitCode = 1;
        GetExitCodeProcess(writer, &exitCode);
        CloseHandle(writer);
        EXPECT_EQ(exitCode, 0u);
        fs::remove(folder / L"go");

        EXPECT_TRUE(Leftovers(folder, packed).empty());
        EXPECT_EQ(gzip->ExpandFile2File((folder / L"expanded").c_str(), packed.c_str()), GZipResult::Done);
        EXPECT_TRUE(ReadBytes(folder / L"expanded") == text);
        fs::remove(folder / L"expanded");
        fs::remove(packed);
    }
}

TEST_F(Gzip, IsAPlugInThatNamesItsOwnInterface)
{
    EXPECT_TRUE(NfxQueryInterface<NIPlugin>(gzip.Get()));

    NAllocString text;
    gzip->GetPluginGuid(text.ReleaseAndGetAddress());
    // The text of the identifier is turned back into a GUID and used to ask for the interface, so
    // the two have to agree.
    GUID id{};
    IIDFromString(text.c_str(), &id);
    EXPECT_TRUE(NfxQueryInterface<NIGZip>(gzip.Get(), id));

    // The version takes five characters and a terminator. The mark at the seventh place shows that
    // nothing is written beyond them.
    wchar_t version[] = L"#######";
    wchar_t* buffer = version;
    gzip->GetVersionString(&buffer);
    EXPECT_EQ(std::wstring(version, 7), L"1.2.3\0#"s);
    EXPECT_EQ(gzip->ExpandStream2File(plain.c_str(), nullptr), 8192u);
}

} // namespace
