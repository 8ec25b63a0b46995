// XML: reads a document from text, walks its elements, adds one and writes the document out again.

#include <norvane/norvane.h>

#include <cstdio>

int main()
{
    NXmlDocument document;
    document.Parse(L"<menu><item id=\"back\">Back</item><item id=\"reload\">Reload</item></menu>");

    // The root is the outermost element, here <menu>. A parent carries the cursor of the walk through its children.
    NXmlElement* const menu = document.GetRootElement();
    for (NXmlElement* item = document.FindElement(menu, L"item"); item; item = document.FindNextElement(menu))
        std::printf("%ls: %ls\n", item->GetValue(L"id").c_str(), item->m_strValue.c_str());

    // The document owns what it adds. Store() would write the same text to a file.
    document.AddElement(menu, L"item", L"Home", L"id=\"home\"");
    std::printf("%ls", document.Generate().c_str());
}
