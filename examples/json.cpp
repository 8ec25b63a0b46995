// JSON: reads a text into a tree of values and takes the values out by their names.

#include <norvane/norvane.h>

#include <cstdio>

int main()
{
    NJsonReader reader;
    if (!reader.Parse(LR"({"name": "Brisvel", "version": 3, "plugins": ["FindBar.fx", "PageZoom.fx"]})", true)) {
        std::printf("not JSON\n");
        return 1;
    }

    // The root is a map here, as the text begins with '{'. What the getters hand out stays the tree's own.
    const auto* const root = static_cast<const NJsonMapValue*>(reader.GetValue());
    NString name;
    int version = 0;
    NJsonArrayValue* plugins = nullptr;
    if (!root->GetString(L"name", &name) || !root->GetInteger(L"version", &version) ||
        !root->GetArray(L"plugins", &plugins))
        return 1;
    std::printf("%ls %d, with %u plug-ins:\n", name.c_str(), version, plugins->GetSize());
    for (unsigned i = 0; i < plugins->GetSize(); ++i) {
        NString plugin;
        plugins->GetString(i, &plugin);
        std::printf("  %ls\n", plugin.c_str());
    }
}
