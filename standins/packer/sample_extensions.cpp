#include "packer/sample_extensions.h"

#include <fstream>
#include <sstream>

namespace standin {
namespace {

std::string ContentOf(const std::filesystem::path& file)
{
    std::ostringstream content;
    content << std::ifstream(file, std::ios::binary).rdbuf();
    return content.str();
}

std::string MenuFragment(const std::string& label)
{
    return R"(<fragment id="plugin"><item name=")" + label + R"(" action="Sample.CountClick"/></fragment>)";
}

Extension Sample(const std::wstring& kind, const std::wstring& name, const std::wstring& description)
{
    Extension extension(kind, name);
    extension.properties[L"Author"] = L"Norvane Inc.";
    extension.properties[L"Description"] = description;
    return extension;
}

} // namespace

Extension SamplePlugin(const std::filesystem::path& module)
{
    const std::wstring installedModule = L"bin/plugins/Sample.fx";
    const std::wstring fragments = L"resources/menus/languages/default/";

    Extension plugin = Sample(L"Plugin", L"Sample", L"Counts clicks.");
    plugin.properties[L"KpkUri"] += L".gz";
    plugin.properties[L"OffSettingEnabled"] = L"True";
    plugin.lists[L"AddFolder"] = {L"bin/plugins", L"resources/menus",     L"resources/menus/languages",
                                  fragments,      fragments + L"english", fragments + L"japanese"};
    plugin.AddFile(installedModule, ContentOf(module));
    plugin.AddFile(fragments + L"english/Sample.xml", MenuFragment("Count a Click"));
    plugin.AddFile(fragments + L"japanese/Sample.xml", MenuFragment("クリックを数える"));
    plugin.lists[L"AddStyle"] = {L"ToolBar/Sample.CountClick/after(Reload)"};
    plugin.lists[L"AddMenu"] = {L"Sample.xml"};
    plugin.lists[L"PostInstall"] = {installedModule};
    plugin.lists[L"PreUninstall"] = {installedModule};
    return plugin;
}

Extension SampleSkin()
{
    Extension skin = Sample(L"Skin", L"Dusk", L"Dark colours for the evening.");
    skin.properties[L"ToolBarButtonWidth"] = L"24";
    skin.properties[L"ToolBarButtonHeight"] = L"22";
    skin.lists[L"AddFolder"] = {L"skins/Dusk"};
    skin.AddFile(L"skins/Dusk/skin.ini", "[General]\r\nName=Dusk\r\n");
    return skin;
}

Extension SampleStyle()
{
    Extension style = Sample(L"Style", L"Minimal", L"A toolbar with a single button.");
    style.AddFile(L"styles/Minimal.ini", "[General]\r\nName=Minimal\r\n[ToolBar]\r\nToolBar1=Back\r\n");
    return style;
}

} // namespace standin
