// INI files through NSetting: typed reads and writes under a current section, in memory until Close(). The file lies
// in the temporary folder.

#include <norvane/norvane.h>

#include <cstdio>
#include <string>

int main()
{
    wchar_t folder[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, folder);
    const std::wstring file = std::wstring(folder) + L"example.ini";

    // Named without being read, so Close() replaces the whole file.
    NSetting writer;
    writer.SetFileName(file.c_str(), false);
    writer.SetSection(L"Window");
    writer.WriteDWord(L"Width", 800);
    writer.WriteBool(L"Maximized", true);
    writer.WriteString(L"Title", L"Brisvel");
    if (!writer.Close()) {
        std::printf("example.ini could not be written\n");
        return 1;
    }

    NSetting reader;
    reader.Open(file.c_str(), true);
    reader.SetSection(L"Window");
    std::printf("Width %u, Height %u, Maximized %s, Title %ls\n", reader.ReadDWord(L"Width", 0),
                reader.ReadDWord(L"Height", 600), reader.ReadBool(L"Maximized", false) ? "yes" : "no",
                reader.ReadString(L"Title", L"").c_str());
    reader.Close();

    std::printf("example.ini holds:\n");
    if (FILE* text = _wfopen(file.c_str(), L"r")) {
        for (int c; (c = std::fgetc(text)) != EOF;)
            std::putchar(c);
        std::fclose(text);
    }
}
