#pragma once

#include <norvane/base/ref_counted.h>
#include <norvane/formats/stream.h>
#include <norvane/host/plugin_interface.h>

/// What the operations of NIGZip answer. Damaged data is answered with zlib's own negative error number.
namespace GZipResult {
enum : unsigned {
    Done = 0,
    NotNamedGz = 0x21,
    SourceMissing = 0x30,
    CannotCreateOutput = 0x41,
    CannotOpenGzip = 0x42,
    CannotCreateGzip = 0x43,
    SourceReadFailed = 0x50,
    OutputWriteFailed = 0x51,
    SourceCloseFailed = 0x54,
    OutputCloseFailed = 0x55,
    GzipReadCloseFailed = 0x56,
    GzipWriteCloseFailed = 0x57,
    NotSupported = 0x2000,
    CannotOpenSource = 0x4000,
};
}

namespace GZipStrategy {
enum : int { Default, Filtered, HuffmanOnly, RunLength };
}

/// The destination always comes first, and stays as it was after a failure. The operations on streams answer
/// GZipResult::NotSupported.
struct NIGZip : NIPlugin {
    static constexpr GUID kIid = NfxGuid("B90CF474-E7FA-44FB-A0AD-328A2A6813A9");

    /// For the caller to free with NfxFree().
    virtual void GetPluginGuid(wchar_t** out) = 0;
    virtual unsigned GetPluginVersion() = 0;

    virtual unsigned CompressFile2File(const wchar_t* gzipPath, const wchar_t* sourcePath) = 0;
    virtual unsigned CompressFile2Stream(NIOutputStream* gzip, const wchar_t* sourcePath) = 0;
    virtual unsigned CompressStream2File(const wchar_t* gzipPath, NIInputStream* source) = 0;
    virtual unsigned CompressStream2Stream(NIOutputStream* gzip, NIInputStream* source) = 0;

    /// `gzipPath` must end in ".gz"; a null `outputPath` is the same without that. A file that is not compressed at all
    /// is copied.
    virtual unsigned ExpandFile2File(const wchar_t* outputPath, const wchar_t* gzipPath) = 0;
    virtual unsigned ExpandFile2Stream(NIOutputStream* output, const wchar_t* gzipPath) = 0;
    virtual unsigned ExpandStream2File(const wchar_t* outputPath, NIInputStream* gzip) = 0;
    virtual unsigned ExpandStream2Stream(NIOutputStream* output, NIInputStream* gzip) = 0;
};

/// Compresses and expands whole files. Belongs to one thread at a time.
class NORVANE_API NGZip : public NSingleBase<NIGZip, NIPlugin::kIid> {
public:
    /// An NGZip with one reference for the caller, or null.
    static IUnknown* CreateInstance();

    NGZip();
    ~NGZip() override;

    virtual bool IsEventEnabled(GUID event);

    bool InitializePlugin() override;
    bool FinalizePlugin() override;
    void GetPluginGuid(wchar_t** out) override;
    unsigned GetPluginVersion() override;

    unsigned CompressFile2File(const wchar_t* gzipPath, const wchar_t* sourcePath) override;
    unsigned CompressFile2Stream(NIOutputStream* gzip, const wchar_t* sourcePath) override;
    unsigned CompressStream2File(const wchar_t* gzipPath, NIInputStream* source) override;
    unsigned CompressStream2Stream(NIOutputStream* gzip, NIInputStream* source) override;

    unsigned ExpandFile2File(const wchar_t* outputPath, const wchar_t* gzipPath) override;
    unsigned ExpandFile2Stream(NIOutputStream* output, const wchar_t* gzipPath) override;
    unsigned ExpandStream2File(const wchar_t* outputPath, NIInputStream* gzip) override;
    unsigned ExpandStream2Stream(NIOutputStream* output, NIInputStream* gzip) override;

    /// Writes "1.2.3" into the caller's own buffer `*out`, which has room for six characters.
    void GetVersionString(wchar_t** out);

    /// 0 to 9, and 6 at first. Other values are ignored.
    void SetCompressLevel(int level);
    /// A GZipStrategy. Other values are ignored.
    void SetStrategy(int strategy);

private:
    int m_nLevel = 6;
    int m_nStrategy = GZipStrategy::Default;
};
