// Strings and values: NString, the conversions of NCharConv, and NValue kept in an NValueMap.

#include <norvane/norvane.h>

#include <cstdio>

int main()
{
    // Copies share their text until one of them changes.
    NString greeting(L"Hello");
    const NString copy = greeting;
    greeting += L", world";
    std::printf("\"%ls\" has %u characters; the copy is still \"%ls\"\n", greeting.c_str(), greeting.GetLength(),
                copy.c_str());

    // A converter owns its last result, which stays valid until its next conversion.
    NCharConv convert;
    int size = 0;
    const unsigned char* utf8 = convert.t2utf8(L"Gr\u00FC\u00DFe", &size);
    std::printf("Gr\\u00FC\\u00DFe in UTF-8:");
    for (int i = 0; i + 1 < size; ++i)
        std::printf(" %02X", utf8[i]);
    std::printf("\n");

    // Values are not converted: each getter answers what its own setter stored. A value or key that a map
    // hands out comes with a reference, which the handle takes over.
    NValueMap window;
    NValue width, title;
    width.SetInt(800);
    title.SetString(L"Brisvel");
    window.Add(L"width", width);
    window.Add(L"title", title);
    for (unsigned i = 0; i < window.GetCount(); ++i) {
        const NValue key(window.GetKeyAt(i)), value(window.GetValueAt(i));
        if (value.GetValueType() == ValueTag::Int)
            std::printf("%ls = %d\n", key.GetByNString().c_str(), value.GetInt());
        else
            std::printf("%ls = \"%ls\"\n", key.GetByNString().c_str(), value.GetByNString().c_str());
    }
}
