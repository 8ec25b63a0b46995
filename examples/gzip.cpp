// gzip: compresses a file in the temporary folder and expands it again.

#include <norvane/norvane.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

std::string ReadFile(const std::wstring& path)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

int main()
{
    wchar_t folder[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, folder);
    const std::wstring text = std::wstring(folder) + L"example.txt", packed = text + L".gz";

    std::string original;
    for (int line = 1; line <= 100; ++line)
        original += "Line " + std::to_string(line) + " of a text that repeats itself.\n";
    std::ofstream(text.c_str(), std::ios::binary) << original;

    // Each operation answers a GZipResult, Done or the reason; the destination comes first.
    const NComPtr<NGZip> gzip(NfxCreate<NGZip>());
    gzip->SetCompressLevel(9);
    if (const unsigned result = gzip->CompressFile2File(packed.c_str(), text.c_str()); result != GZipResult::Done) {
        std::printf("not compressed: %#x\n", result);
        return 1;
    }
    DeleteFileW(text.c_str());
    if (const unsigned result = gzip->ExpandFile2File(text.c_str(), packed.c_str()); result != GZipResult::Done) {
        std::printf("not expanded: %#x\n", result);
        return 1;
    }

    const size_t compressed = ReadFile(packed).size();
    std::printf("%zu bytes of text, compressed to %s of that, expanded back %s\n", original.size(),
                compressed * 10 < original.size() ? "less than a tenth" : "more than a tenth",
                ReadFile(text) == original ? "unchanged" : "changed");
}
