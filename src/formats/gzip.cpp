#include <norvane/formats/gzip.h>

#include "base/heap.h"
#include "base/no_throw.h"
#include "formats/pending_file.h"
#include "os/file.h"
#include "text/text_tools.h"

#include <zlib.h>

using namespace norvane;

namespace {

using UniqueGzip = UniqueHandle<gzFile, gzclose>;

constexpr unsigned kPluginVersion = 100;
constexpr unsigned kBlockSize = 16384;
constexpr unsigned kNoMemory = static_cast<unsigned>(Z_MEM_ERROR);
constexpr unsigned kCutShort = static_cast<unsigned>(Z_BUF_ERROR);
constexpr std::wstring_view kExtension = L".gz";
constexpr std::string_view kMagic = "\x1F\x8B";

/// What each GZipStrategy adds to zlib's open mode.
constexpr char kStrategyLetters[] = {' ', 'f', 'h', 'R'};

unsigned ErrorOf(gzFile gzip)
{
    int error = Z_OK;
    gzerror(gzip, &error);
    return static_cast<unsigned>(error);
}

unsigned CompressBlocks(HANDLE source, gzFile gzip)
{
    for (char block[kBlockSize];;) {
        const auto size = ReadBytes(source, block, sizeof block);
        if (!size)
            return GZipResult::SourceReadFailed;
        if (*size == 0)
            return GZipResult::Done;
        if (gzwrite(gzip, block, *size) == 0)
            return ErrorOf(gzip);
    }
}

unsigned ExpandBlocks(gzFile gzip, HANDLE output)
{
    char block[kBlockSize];
    int size = gzread(gzip, block, sizeof block);

    // Cut before the end of its magic number, a gzip file would pass for one that is not compressed.
    if (size >= 0 && gzdirect(gzip) && kMagic.starts_with({block, static_cast<size_t>(size)}))
        return kCutShort;

    for (; size > 0; size = gzread(gzip, block, sizeof block)) {
        if (!WriteBytes(output, {block, static_cast<size_t>(size)}))
            return GZipResult::OutputWriteFailed;
    }
    // Reading also ends without complaint where the file is cut short.
    if (const unsigned error = ErrorOf(gzip))
        return error;

    // When the last byte of such a file just fills a block, zlib sees the cut only if it is made to read on.
    gzclearerr(gzip);
    gzread(gzip, block, sizeof block);
    return ErrorOf(gzip);
}

unsigned Compress(const wchar_t* gzipPath, const wchar_t* sourcePath, const char* mode)
{
    if (!PathExists(sourcePath))
        return GZipResult::SourceMissing;
    UniqueFile source = OpenForReading(sourcePath, FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (!source)
        return GZipResult::CannotOpenSource;

    PendingFile pending(View(gzipPath));
    UniqueGzip gzip(pending.File() ? gzopen_w(pending.Path(), mode) : nullptr);
    if (!gzip)
        return GZipResult::CannotCreateGzip;

    if (const unsigned error = CompressBlocks(source.get(), gzip.get()))
        return error;
    if (!CloseHandle(source.release()))
        return GZipResult::SourceCloseFailed;
    // zlib wrote by the path, which the file of its own then writes through.
    if (gzclose(gzip.release()) != Z_OK || !pending.WriteThroughAndClose())
        return GZipResult::GzipWriteCloseFailed;
    return pending.Commit() ? GZipResult::Done : GZipResult::CannotCreateGzip;
}

unsigned Expand(std::wstring_view outputPath, const wchar_t* gzipPath)
{
    if (!PathExists(gzipPath))
        return GZipResult::SourceMissing;
    UniqueGzip gzip(gzopen_w(gzipPath, "rb"));
    if (!gzip)
        return GZipResult::CannotOpenGzip;
    gzbuffer(gzip.get(), kBlockSize);

    PendingFile pending(outputPath);
    if (!pending.File())
        return GZipResult::CannotCreateOutput;

    if (const unsigned error = ExpandBlocks(gzip.get(), pending.File()))
        return error;
    if (!pending.WriteThroughAndClose())
        return GZipResult::OutputCloseFailed;
    if (gzclose(gzip.release()) != Z_OK)
        return GZipResult::GzipReadCloseFailed;
    return pending.Commit() ? GZipResult::Done : GZipResult::CannotCreateOutput;
}

} // namespace

IUnknown* NGZip::CreateInstance()
{
    return NfxCreate<NGZip>();
}

NGZip::NGZip() = default;

NGZip::~NGZip() = default;

bool NGZip::IsEventEnabled(GUID)
{
    return false;
}

bool NGZip::InitializePlugin()
{
    return true;
}

bool NGZip::FinalizePlugin()
{
    return true;
}

void NGZip::GetPluginGuid(wchar_t** out)
{
    HandOut(L"{B90CF474-E7FA-44FB-A0AD-328A2A6813A9}", out);
}

unsigned NGZip::GetPluginVersion()
{
    return kPluginVersion;
}

unsigned NGZip::CompressFile2File(const wchar_t* gzipPath, const wchar_t* sourcePath)
{
    const char mode[] = {'w', 'b', static_cast<char>('0' + m_nLevel), kStrategyLetters[m_nStrategy], '\0'};
    return NoThrow(kNoMemory, [&] { return Compress(gzipPath, sourcePath, mode); });
}

unsigned NGZip::CompressFile2Stream(NIOutputStream*, const wchar_t*)
{
    return GZipResult::NotSupported;
}

unsigned NGZip::CompressStream2File(const wchar_t*, NIInputStream*)
{
    return GZipResult::NotSupported;
}

unsigned NGZip::CompressStream2Stream(NIOutputStream*, NIInputStream*)
{
    return GZipResult::NotSupported;
}

unsigned NGZip::ExpandFile2File(const wchar_t* outputPath, const wchar_t* gzipPath)
{
    std::wstring_view plainPath = View(gzipPath);
    if (!EndsWithIgnoringCase(plainPath, kExtension))
        return GZipResult::NotNamedGz;
    plainPath.remove_suffix(kExtension.size());
    return NoThrow(kNoMemory, [&] { return Expand(outputPath ? outputPath : plainPath, gzipPath); });
}

unsigned NGZip::ExpandFile2Stream(NIOutputStream*, const wchar_t*)
{
    return GZipResult::NotSupported;
}

unsigned NGZip::ExpandStream2File(const wchar_t*, NIInputStream*)
{
    return GZipResult::NotSupported;
}

unsigned NGZip::ExpandStream2Stream(NIOutputStream*, NIInputStream*)
{
    return GZipResult::NotSupported;
}

void NGZip::GetVersionString(wchar_t** out)
{
    // Not the real zlib version, which need not fit the callers' buffers.
    constexpr wchar_t kVersion[] = L"1.2.3";
    if (out)
        CopyCut(kVersion, *out, std::size(kVersion));
}

void NGZip::SetCompressLevel(int level)
{
    if (level >= Z_NO_COMPRESSION && level <= Z_BEST_COMPRESSION)
        m_nLevel = level;
}

void NGZip::SetStrategy(int strategy)
{
    if (strategy >= GZipStrategy::Default && strategy <= GZipStrategy::RunLength)
        m_nStrategy = strategy;
}
