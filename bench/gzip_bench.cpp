#include "bench.h"

#include <norvane/formats/gzip.h>

#include <zlib.h>

#include <windows.h>

#include <cstdio>
#include <io.h>

namespace bench {
namespace {

using std::filesystem::path;

constexpr unsigned kBlockSize = 16384;

path TextFile(size_t size)
{
    return NewFile(".txt", Generate(size, [](int index) { return Words(index, 200) + '\n'; }));
}

path Compressed(const path& source, const path& gzip = NewPath(".gz"))
{
    Require(NGZip().CompressFile2File(gzip.c_str(), source.c_str()) == GZipResult::Done);
    return gzip;
}

Work Expand(const path& gzip)
{
    return [gzip] { Require(NGZip().ExpandFile2File(nullptr, gzip.c_str()) == GZipResult::Done); };
}

/// The library writes its output through to the disk before it takes the target's place, and so do the loops it is
/// measured against: what is compared is the work around zlib, not the disk's.
void WriteThrough(const path& file)
{
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    Require(handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle) && CloseHandle(handle));
}

void CompressBare(const path& source, const path& gzip)
{
    std::FILE* const in = _wfopen(source.c_str(), L"rb");
    const gzFile out = gzopen_w(gzip.c_str(), "wb6");
    Require(in && out);
    for (char block[kBlockSize]; const size_t size = std::fread(block, 1, sizeof block, in);)
        gzwrite(out, block, size);
    Require(std::fclose(in) == 0 && gzclose(out) == Z_OK);
    WriteThrough(gzip);
}

void ExpandBare(const path& gzip, const path& output)
{
    const gzFile in = gzopen_w(gzip.c_str(), "rb");
    std::FILE* const out = _wfopen(output.c_str(), L"wb");
    Require(in && out);
    char block[kBlockSize];
    for (int size; (size = gzread(in, block, sizeof block)) > 0;)
        std::fwrite(block, 1, size, out);
    Require(std::fflush(out) == 0 && FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(out)))));
    Require(gzclose(in) == Z_OK && std::fclose(out) == 0);
}

/// The most megabytes that the process has in memory while it compresses and expands a file of `size` bytes.
double PeakMemory(size_t size)
{
    const path source = TextFile(size);
    return PeakMegabytes([&] { Expand(Compressed(source))(); });
}

const Case kCompress("gzip: compress / bare zlib", 1.1, [] {
    const path source = TextFile(2 * kMegabyte), ours = NewPath(".gz"), bare = NewPath(".gz");
    return Race([&] { Compressed(source, ours); }, [&] { CompressBare(source, bare); });
});

const Case kExpand("gzip: expand / bare zlib", 1.1, [] {
    const path gzip = Compressed(TextFile(8 * kMegabyte)), bare = NewPath(".txt");
    return Race(Expand(gzip), [&] { ExpandBare(gzip, bare); });
});

const Case kScaling("gzip: expand, 10 times / once", kLinear,
                    [] { return Scale(kMegabyte, [](size_t size) { return Expand(Compressed(TextFile(size))); }); });

const Case kMemory("gzip: memory, 10 times / once", 1.05, [] {
    const double once = PeakMemory(2 * kMegabyte);
    return Figures{PeakMemory(20 * kMegabyte), once, "MB"};
});

} // namespace
} // namespace bench
