#include "bench.h"

#include <norvane/base/guid.h>
#include <norvane/base/holders.h>
#include <norvane/formats/xml_document.h>

#include <msxml.h>

namespace bench {
namespace {

constexpr GUID kMsxmlDocument = NfxGuid("F5078F32-C551-11D3-89B9-0000F81FE221");

std::filesystem::path MenuFile(size_t size)
{
    const auto popup = [](int index) {
        std::string text = " <popup name=\"" + Words(index, 2) + "\">\r\n";
        for (int i = 10 * index; i < 10 * index + 10; ++i)
            text += "  <item name=\"" + Words(i, 3) + " (&amp;O)\" action=\"Action" + std::to_string(i) + "\"/>\r\n";
        return text + "  <separator/>\r\n </popup>\r\n";
    };
    return NewFile(".xml", "<?xml version=\"1.0\"?>\r\n<menu>\r\n" + Generate(size, popup) + "</menu>\r\n");
}

Work Load(const std::filesystem::path& file)
{
    return [file] { Require(NXmlDocument().Load(file.c_str())); };
}

void LoadWithMsxml(const std::filesystem::path& file)
{
    NComPtr<IXMLDOMDocument> document;
    Require(SUCCEEDED(CoCreateInstance(kMsxmlDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                       document.ReleaseAndGetVoidAddress())));
    document->put_async(VARIANT_FALSE);

    VARIANT source{};
    source.vt = VT_BSTR;
    source.bstrVal = SysAllocString(file.c_str());
    VARIANT_BOOL loaded = VARIANT_FALSE;
    document->load(source, &loaded);
    VariantClear(&source);
    Require(loaded);
}

const Case kLoad("xml: load / MSXML", 1.0, [] {
    const auto file = MenuFile(kMegabyte);
    return Race(Load(file), [&] { LoadWithMsxml(file); });
});

const Case kScaling("xml: load, 10 times / once", kLinear,
                    [] { return Scale(kMegabyte / 2, [](size_t size) { return Load(MenuFile(size)); }); });

} // namespace
} // namespace bench
