# The maker's own plug-ins. Unless their interface level is 101, the user cannot switch them on and off.
set(default_known_plugins
    "AddressBar.fx=Address Bar"
    "AddressSuggest.fx=Address Bar"
    "BookmarkBar.fx=Bookmarks"
    "BookmarkPanel.fx=Bookmarks"
    "DownloadPanel.fx=Downloads"
    "FeedPanel.fx=Feeds"
    "FindBar.fx=Find Bar"
    "FormFill.fx=Form Fill"
    "HistoryPanel.fx=History"
    "PageZoom.fx=Page Zoom"
    "PopupFilter.fx=Popup Filter"
    "SearchBar.fx=Search Bar"
    "SearchSuggest.fx=Search Bar"
    "TabKeeper.fx=Tab Keeper"
)
set(NORVANE_KNOWN_PLUGINS "${default_known_plugins}"
    CACHE STRING "The maker's own plug-ins: a list of Module.fx=Display name")

# Writes the setting to `file` as the rows of a C++ table.
function(norvane_write_known_plugins file)
    set(rows "")
    foreach(plugin IN LISTS NORVANE_KNOWN_PLUGINS)
        if(NOT plugin MATCHES "^([^=\"\\\\]+\\.fx)=([^\"\\\\]+)$")
            message(FATAL_ERROR "NORVANE_KNOWN_PLUGINS: '${plugin}' is not of the form Module.fx=Display name")
        endif()
        string(APPEND rows "{L\"${CMAKE_MATCH_1}\", L\"${CMAKE_MATCH_2}\"},\n")
    endforeach()
    file(CONFIGURE OUTPUT ${file} CONTENT "@rows@" @ONLY)
endfunction()
