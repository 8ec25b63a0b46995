/*
 * Checks the byte array and file streams, and the data streams that put typed values on top of
 * them. The helpers wrap bytes in an input stream, gather what an output stream holds, and read a
 * text so that null and empty stay apart. Failures show in two ways, by a return value and by
 * HasError, and the two kinds of stream differ in what a short read leaves behind.
 */
#include <norvane/formats/byte_array_stream.h>
#include <norvane/formats/data_stream.h>
#include <norvane/formats/file_stream.h>

#include "support/host_test.h"

using namespace support;
using namespace std::string_literals;

namespace {

const unsigned char* BytesOf(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

NComPtr<NIInputStream> Over(std::string_view bytes)
{
    return NComPtr<NIInputStream>(NByteArrayInputStream::CreateStream(BytesOf(bytes), bytes.size()));
}

std::string Collected(const NComPtr<NByteArrayOutputStream>& stream)
{
    return std::string(stream->toByteArray(), stream->toByteArray() + stream->Size());
}

std::optional<std::wstring> ReadText(NDataInputStream& data)
{
    NAllocString text;
    // ReadString answers 0 even for a stream cut short; the failure shows in HasError and in the
    // text.
    EXPECT_EQ(data.ReadString(text.ReleaseAndGetAddress()), 0);
    return text ? std::optional<std::wstring>(text.c_str()) : std::nullopt;
}

TEST(DataStream, WritesAndReadsTheLittleEndianFormat)
{
    const std::string format = "\x01\xFE\x34\x12\xEF\xCD\xAB\x89\x02\0A\0\x42\x30\0\0"s;

    const NComPtr bytes(NByteArrayOutputStream::CreateStream());
    NDataOutputStream out(bytes.Get());
    EXPECT_TRUE(out.WriteBoolean(true) && out.WriteByte(0xFE) && out.WriteWord(0x1234) && out.WriteDWord(0x89ABCDEF) &&
                out.WriteString(L"Aあ") && out.WriteString(L""));
    EXPECT_EQ(Collected(bytes), format);

    // The pointer that Over returns dies with this statement, so the data stream must hold a
    // reference of its own.
    NDataInputStream in(Over(format).Get());
    EXPECT_TRUE(in.ReadBoolean());
    EXPECT_EQ(in.ReadByte(), 0xFE);
    // A copy reads from the same stream, so the word it takes moves the original on to the double
    // word.
    EXPECT_EQ(NDataInputStream(in).ReadWord(), 0x1234);
    EXPECT_EQ(in.ReadDWord(), 0x89ABCDEF);
    EXPECT_EQ(ReadText(in), L"Aあ");
    EXPECT_EQ(ReadText(in), L"");
    EXPECT_FALSE(in.HasError());
}

TEST(DataStream, ShowsAShortStreamAsAnError)
{
    // The first text holds a zero character, so its c_str ends after A without an error. The
    // second promises three characters and has one; the third lacks half of its length.
    const struct {
        std::string bytes;
        std::optional<std::wstring> text;
        bool error;
    } cases[] = {{"\x03\0A\0\0\0B\0"s, L"A", false}, {"\x03\0A\0"s, L"", true}, {"\x03", std::nullopt, true}};
    for (const auto& [bytes, text, error] : cases) {
        NDataInputStream in(Over(bytes).Get());
        EXPECT_EQ(ReadText(in), text);
        EXPECT_EQ(in.HasError(), error);
    }
}

TEST(DataStream, RefusesATextWhoseLengthDoesNotFitAWord)
{
    const NComPtr bytes(NByteArrayOutputStream::CreateStream());
    NDataOutputStream out(bytes.Get());
    EXPECT_FALSE(out.WriteString(std::wstring(65536, L'x').c_str()));
    EXPECT_EQ(bytes->Size(), 0u);
    EXPECT_TRUE(out.WriteString(std::wstring(65535, L'x').c_str()));
    // Two bytes of length and 65535 characters of two bytes make 131072.
    EXPECT_EQ(bytes->Size(), 2u * 65536);
}

TEST(ByteArrayStream, ReadsAllOrNothingAndNeverPassesTheEnd)
{
    const auto stream = Over("0123456789");
    EXPECT_TRUE(NfxQueryInterface<NIStream>(stream.Get()));
    EXPECT_FALSE(NfxQueryInterface<NIOutputStream>(stream.Get()));

    unsigned char buffer[5] = {};
    EXPECT_EQ(stream->Skip(6), 6u);
    // Four bytes are left of the five asked for: none is copied and the position stays, so the
    // next Read gives 6.
    EXPECT_FALSE(stream->ReadArray(buffer, 5));
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(stream->Read(), '6');
    EXPECT_TRUE(stream->HasError());
    EXPECT_EQ(stream->Available(), 10u);
    // Skip answers the new position and Available the whole size, not what remains.
    EXPECT_EQ(stream->Skip(UINT_MAX), 10u);

    EXPECT_TRUE(stream->Close());
    EXPECT_FALSE(stream->HasError());
    EXPECT_EQ(stream->Available(), 0u);
}

TEST(ByteArrayStream, CollectsPastACloseAndCanBeWrittenToItself)
{
    const NComPtr stream(NByteArrayOutputStream::CreateStream());
    stream->Write('a');
    EXPECT_FALSE(stream->Close());
    stream->Write('b');
    EXPECT_TRUE(stream->WriteTo(stream.Get()));
    EXPECT_EQ(Collected(stream), "abab");
    EXPECT_FALSE(stream->HasError());
    stream->Reset();
    EXPECT_EQ(stream->Size(), 0u);
}

TEST(FileStream, WritesAndReadsBinaryFilesUntilClosed)
{
    const TempFolder root;
    const fs::path file = root / L"データ.bin";
    EXPECT_EQ(NFileInputStream::CreateStream(file.c_str()), nullptr);
    EXPECT_EQ(NFileOutputStream::CreateStream(root.Path().c_str()), nullptr);

    WriteBytes(file, "longer than what follows");
    const NComPtr out(NFileOutputStream::CreateStream(file.c_str()));
    // Text mode would widen the line break and take the byte 032 for the end of the file. Flush
    // lets the second stream see the bytes while this one is open.
    EXPECT_TRUE(out->Write('\n') && out->WriteArray(BytesOf("\032abc"), 4) && out->Flush());

    const NComPtr in(NFileInputStream::CreateStream(file.c_str()));
    ASSERT_TRUE(in);
    EXPECT_EQ(in->Read(), '\n');
    EXPECT_EQ(in->Available(), 5u);
    EXPECT_EQ(in->Skip(2), 3u);
    unsigned char buffer[4] = {};
    EXPECT_FALSE(in->HasError());
    // Unlike the byte array stream, this one delivers the two bytes that are left before it
    // reports the failure.
    EXPECT_FALSE(in->ReadArray(buffer, 3));
    EXPECT_STREQ(reinterpret_cast<char*>(buffer), "bc");
    EXPECT_TRUE(in->HasError());
    EXPECT_EQ(in->Skip(UINT_MAX), UINT_MAX);
    EXPECT_EQ(in->Read(), 0);
    EXPECT_TRUE(in->Close());
    EXPECT_EQ(in->Available(), 0u);

    EXPECT_TRUE(out->Close());
    EXPECT_FALSE(out->HasError());
    EXPECT_FALSE(out->Close());
    EXPECT_TRUE(out->HasError());
    EXPECT_FALSE(NDataOutputStream(out.Get()).WriteString(L""));
}

TEST(FileStream, ReportsLastBytesThatFindNoRoomAtClose)
{
    // Under Wine drive Z: is the Unix root, and this device opens but has no room for a byte.
    // Write succeeds into a buffer, so the failure surfaces at Close.
    const NComPtr out(NFileOutputStream::CreateStream(L"Z:\\dev\\full"));
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->Write('x'));
    EXPECT_FALSE(out->Close());
    EXPECT_TRUE(out->HasError());
}

} // namespace
