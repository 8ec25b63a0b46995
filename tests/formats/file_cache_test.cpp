/*
 * Checks that text cached by one run of a host serves the next, and that a file's path and time
 * decide when the file itself is read again. Session and FileCacheAcrossRuns arrange runs inside
 * an Installation, and Record builds the bytes of a cache entry, both to compare with what the
 * library wrote and to plant entries for it to read. FileCache exercises the cache within a single
 * host. The tests rewrite a file with a new value under an old time, so the value read back tells
 * where it came from.
 */
#include <norvane/base/holders.h>
#include <norvane/formats/ini_profile.h>
#include <norvane/formats/xml_document.h>
#include <norvane/os/folders.h>

#include "support/host_test.h"
#include "support/installation.h"

#include <bit>

using namespace support;

namespace {

constexpr std::int64_t kLongAgo = 1'000'000'000;
constexpr std::int64_t kTicksPerSecond = 10'000'000;

std::string IniWith(int value)
{
    return "[s]\nk=" + std::to_string(value);
}

void SetTime(const fs::path& file, std::int64_t secondsSince1970, std::int64_t ticks = 0)
{
    // FILETIME counts ticks of 100 nanoseconds from 1601, and 11,644,473,600 seconds lie between
    // that year and 1970. The extra ticks move the time within its second: 2,500,000 of them add a
    // quarter of a second.
    const auto time = std::bit_cast<FILETIME>((secondsSince1970 + 11'644'473'600) * kTicksPerSecond + ticks);
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_TRUE(SetFileTime(handle, nullptr, nullptr, &time));
    CloseHandle(handle);
}

/// Rewritten under the same time, a file shows whether it is read or taken from the cache.
void WriteDated(const fs::path& file, const std::string& text, std::int64_t seconds = kLongAgo, std::int64_t ticks = 0)
{
    // The time has to be set after the bytes are written, since writing gives the file the current
    // time.
    SetTime(WriteBytes(file, text), seconds, ticks);
}

int ValueIn(const fs::path& file)
{
    NIniProfile profile;
    // A file that gives no profile yields -1, which stays distinct from the 0 that a missing key
    // yields.
    return profile.Initialize(file.c_str(), 0) ? profile.GetInt(L"s", L"k", 0, nullptr) : -1;
}

std::wstring RootNameIn(const fs::path& file)
{
    NXmlDocument document;
    document.Load(file.c_str());
    // The name is copied into the returned string before the document is destroyed. The root is
    // dereferenced directly, so the file has to hold one.
    return document.GetRootElement()->m_strName.c_str();
}

template <class Number>
std::string Bytes(Number number)
{
    return std::string(reinterpret_cast<const char*>(&number), sizeof number);
}

// An entry is a marker, the path's length in characters, the path, the time in whole seconds, the
// text's length in bytes and the text with its terminator. The two lengths are in different units,
// and both are as wide as size_t.
std::string Record(const fs::path& file, int value)
{
    const auto wide = [](const std::wstring& text) {
        return std::string(reinterpret_cast<const char*>(text.data()), 2 * text.size());
    };
    const std::string text = wide(L"[s]\nk=" + std::to_wstring(value) + L'\0');
    return Bytes(0x12345678) + Bytes(file.native().size()) + wide(file) + Bytes(kLongAgo) + Bytes(text.size()) + text;
}

/// One run of a host that wants the cache, inside an Installation.
struct Session {
    Session() { host.useFileCache = true; }

    static fs::path CacheFile()
    {
        NAllocString folder;
        NfxGetSpecialPath(SpecialPath::Cache, folder.ReleaseAndGetAddress());
        return fs::path(folder.c_str()) / L"file_cache_unicode.dat";
    }

    const fs::path ini = InstallationRoot() / L"a.ini";
    const fs::path other = InstallationRoot() / L"b.ini";
    const fs::path user = InstallationRoot() / L"User.ini";
    const fs::path xml = InstallationRoot() / L"menu.xml";
    standin::Host host{InstallationRoot()};
};

class FileCacheAcrossRuns : public testing::Test {
protected:
    FileCacheAcrossRuns() { WriteBytes(installation.Bin() / L"Brisvel.local", ""); }

    Installation installation;
};

TEST_F(FileCacheAcrossRuns, ServesTheNextRunUntilTheFileChangesOrTheCacheIsUnwanted)
{
    EXPECT_TRUE(installation.Run([] {
        const Session session;
        WriteDated(session.ini, IniWith(1));
        WriteDated(session.user, IniWith(1));
        EXPECT_EQ(ValueIn(session.ini) + ValueIn(session.user), 2);
        // The count of 1 shows that User.ini was read but not stored, so the next run has to see
        // its new value.
        EXPECT_EQ(ReadBytes(Session::CacheFile()), Bytes(1) + Record(session.ini, 1));

        WriteDated(session.xml, "<old/>");
        EXPECT_EQ(RootNameIn(session.xml), L"old");
    }));
    EXPECT_TRUE(installation.Run([] {
        const Session session;
        WriteDated(session.ini, IniWith(2));
        WriteDated(session.user, IniWith(2));
        WriteDated(session.xml, "<new/>");
        // The upper-case spelling finds the entry stored for "a.ini", so paths are matched without
        // regard to case.
        EXPECT_EQ(ValueIn(InstallationRoot() / L"A.INI"), 1);
        EXPECT_EQ(ValueIn(session.user), 2);
        EXPECT_EQ(RootNameIn(session.xml), L"old");

        SetTime(session.ini, kLongAgo + 1);
        EXPECT_EQ(ValueIn(session.ini), 2);

        NIniProfile direct;
        // A profile that ignores the cache makes the cache file go away, and loading the XML file
        // afterwards does not bring it back.
        direct.IgnoreCache();
        direct.Initialize(session.ini.c_str(), 0);
        SetTime(session.xml, kLongAgo + 1);
        EXPECT_EQ(RootNameIn(session.xml), L"new");
        EXPECT_FALSE(fs::exists(Session::CacheFile()));
    }));
}

TEST_F(FileCacheAcrossRuns, DoesNotCarryAFileOverThatCanStillChangeWithinItsSecond)
{
    // Ahead of the clock, so that it stays recent however slow the machine is.
    const std::wstring soon = std::to_wstring(std::time(nullptr) + 3600);
    const auto run = [] {
        const Session session;
        const int value = fs::exists(session.ini) ? 2 : 1;
        // The two runs date the file one and two ticks past the same second. An entry keeps whole
        // seconds, so it could not tell them apart, and the second run would get 1 instead of 2 if
        // the first had stored the file.
        WriteDated(session.ini, IniWith(value), std::stoll(BodyArgument()), value);
        EXPECT_EQ(ValueIn(session.ini), value);
    };
    EXPECT_TRUE(installation.Run(run, soon));
    EXPECT_TRUE(installation.Run(run, soon));
}

TEST_F(FileCacheAcrossRuns, UsesTheRecordsBeforeADamagedOne)
{
    const auto run = [] {
        const Session session;
        const std::string good = Record(session.other, 7);
        // The text for 7 is eight UTF-16 units with its terminator, or 16 bytes, so a four-byte
        // length before it starts 20 bytes from the end. The cases are an entry that is absent,
        // cut short, wrongly marked, given a huge path length, given a huge text length, or left
        // without a terminator.
        const size_t sizeField = good.size() - 20;
        const std::string damaged[] = {
            "",
            good.substr(0, good.size() - 1),
            std::string(good).replace(0, 1, "?"),
            std::string(good).replace(4, 4, Bytes(0x80000001)),
            std::string(good).replace(sizeField, 4, Bytes(0xFFFFFFFE)),
            std::string(good).replace(good.size() - 2, 1, "7"),
        };
        WriteBytes(Session::CacheFile(), Bytes(3) + Record(session.ini, 7) + damaged[std::stoi(BodyArgument())]);
        WriteDated(session.ini, IniWith(1));
        WriteDated(session.other, IniWith(1));

        EXPECT_EQ(ValueIn(session.ini), 7);
        EXPECT_EQ(ValueIn(session.other), 1);
        // The damaged entry is dropped and its file read and stored afresh, while the good entry
        // before it is kept and the count falls from 3 to 2.
        EXPECT_EQ(ReadBytes(Session::CacheFile()), Bytes(2) + Record(session.ini, 7) + Record(session.other, 1));
    };
    for (const wchar_t* damage : {L"0", L"1", L"2", L"3", L"4", L"5"})
        EXPECT_TRUE(installation.Run(run, damage)) << *damage - L'0';
}

class FileCache : public HostTest {
protected:
    FileCache() { host.useFileCache = true; }

    const fs::path file = root / L"a.ini";
};

TEST_F(FileCache, LosesNoChangeOfQuickSuccessiveRewrites)
{
    WriteDated(file, IniWith(0));
    for (int i = 0; i < 5; ++i) {
        NIniProfile profile;
        profile.Initialize(file.c_str(), 0);
        profile.WriteInt(L"s", L"k", profile.GetInt(L"s", L"k", 0, nullptr) + 1, nullptr);
        profile.Flush(file.c_str());
    }
    EXPECT_EQ(ValueIn(file), 5);

    for (const int value : {1, 2}) {
        // Both times lie in the same second, at a quarter and at half of it. Within one host the
        // cache has to compare the finer ticks too.
        WriteDated(file, IniWith(value), kLongAgo, value * kTicksPerSecond / 4);
        EXPECT_EQ(ValueIn(file), value);
    }
}

TEST_F(FileCache, StandsInForAMissingFileOnlyWhileTheHostWantsIt)
{
    WriteDated(file, IniWith(1));
    // This read fills the cache, which the next one depends on once the file is gone.
    ValueIn(file);
    fs::remove(file);
    EXPECT_EQ(ValueIn(file), 1);
    host.useFileCache = false;
    EXPECT_EQ(ValueIn(file), -1);
}

} // namespace
