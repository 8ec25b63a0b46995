#include "host/sample_files.h"

#include <fstream>

namespace standin {
namespace {

constexpr std::string_view kEnglishMenu = R"(<?xml version="1.0"?>
<menubar>
 <menu name="File" id="file">
  <item name="New Tab" action="NewTab"/>
  <item name="-"/>
  <item name="Exit" action="Exit"/>
 </menu>
 <menu name="Tools" id="tools">
  <item name="Options" action="Options"/>
 </menu>
</menubar>
)";

constexpr std::string_view kJapaneseMenu = R"(<?xml version="1.0"?>
<menubar>
 <menu name="ファイル" id="file">
  <item name="新しいタブ" action="NewTab"/>
  <item name="-"/>
  <item name="終了" action="Exit"/>
 </menu>
 <menu name="ツール" id="tools">
  <item name="オプション" action="Options"/>
 </menu>
</menubar>
)";

constexpr std::pair<const wchar_t*, std::string_view> kFiles[] = {
    {L"prefs/prefs.ini", "[General]\r\nLanguage=(auto)\r\nSkin=default\r\nStyle=brisvel\r\n"},
    {L"styles/brisvel.ini",
     "[General]\r\nName=brisvel\r\n[ToolBar]\r\nToolBar1=Back\r\nToolBar2=Reload\r\nToolBar3=Home\r\n"},
    {L"styles/compact.ini", "[General]\r\nName=compact\r\n[ToolBar]\r\nToolBar1=Reload\r\n"},
    {L"skins/default/skin.ini", "[General]\r\nName=default\r\n"},
    {L"resources/languages/default/english/Client.ini", "[StringTable]\r\nKavalonPluginMenuLabel=Plug-ins\r\n"},
    {L"resources/languages/default/japanese/Client.ini", "[StringTable]\r\nKavalonPluginMenuLabel=プラグイン\r\n"},
};

constexpr const wchar_t* kStylesWithMenus[] = {L"default", L"brisvel", L"compact"};
constexpr const wchar_t* kEmptyFolders[] = {L"bin", L"resources/menus/languages/default", L"users/default/setting"};

} // namespace

void WriteSampleFiles(const std::filesystem::path& root)
{
    for (const auto& [name, content] : kFiles)
        PutFile(root / name, content);
    for (const wchar_t* const style : kStylesWithMenus) {
        PutFile(root / L"resources/languages" / style / L"english/MainMenu.xml", kEnglishMenu);
        PutFile(root / L"resources/languages" / style / L"japanese/MainMenu.xml", kJapaneseMenu);
    }
    for (const wchar_t* const folder : kEmptyFolders)
        std::filesystem::create_directories(root / folder);
}

void PutFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream;
    stream.exceptions(std::ios::failbit | std::ios::badbit);
    stream.open(file, std::ios::binary);
    stream.write(bytes.data(), bytes.size());
    stream.close();
}

} // namespace standin
