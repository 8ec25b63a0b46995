#include "bench.h"

#include "installer/kpk_archive.h"

#include <fstream>

namespace bench {
namespace {

using std::filesystem::path;

// A few huge entries: the worst case for a reader that would hold one whole.
constexpr unsigned kEntries = 4;
constexpr size_t kEntryMegabytes = 50;
constexpr double kMostExtraMegabytes = 4;

path Archive(size_t entryMegabytes = kEntryMegabytes)
{
    const path archive = NewPath(".kpk");
    const std::string megabyte(kMegabyte, 'k');
    std::ofstream stream(archive, std::ios::binary);
    for (unsigned entry = 0; entry < kEntries; ++entry) {
        stream << entryMegabytes * kMegabyte << '\n';
        for (size_t written = 0; written < entryMegabytes; ++written)
            stream << megabyte;
        stream << '\n';
    }
    Require(!(stream << "CheckSum=0" << std::flush).fail());
    return archive;
}

void Unpack(const path& archive)
{
    unsigned count = 0;
    const bool unpacked = norvane::ExpandKpkArchive(archive, count);
    for (unsigned index = 0; index < count; ++index)
        DeleteFileW(norvane::TemporaryEntryPath(index)->c_str());
    Require(unpacked && count == kEntries);
}

void Copy(const path& archive)
{
    const path copy = NewPath(".kpk");
    Require(CopyFileW(archive.c_str(), copy.c_str(), TRUE) && DeleteFileW(copy.c_str()));
}

const Case kTime("archive: unpack 200 MB / copy the file", 1.2, [] {
    const path archive = Archive();
    return Race([&] { Unpack(archive); }, [&] { Copy(archive); });
});

const Case kMemory("archive: extra memory for 200 MB / allowance", 1.0, [] {
    const path archive = Archive();
    // The first run of any code, and the first thread, cost the emulator memory of its own.
    PeakMegabytes([] { Unpack(Archive(0)); });
    const double idle = PeakMegabytes([] {});
    return Figures{PeakMegabytes([&] { Unpack(archive); }) - idle, kMostExtraMegabytes, "MB"};
});

} // namespace
} // namespace bench
