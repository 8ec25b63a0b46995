# find_package(NorvaneLib) gives two targets:
#
#   NorvaneLib::NorvaneLib        NorvaneLib.fx with its headers and import library, C++20, UNICODE and _UNICODE.
#                                 Also named NorvaneLib, as before.
#   NorvaneLib::StandInServices   a stand-in for Duza.ro, the product's module of services, for trying the library out:
#                                 a host finds it beside its executable. A product ships its own Duza.ro instead.
#
# The toolchain file beside this one, mingw-i686.cmake, chooses the compiler and adds -static.
include(${CMAKE_CURRENT_LIST_DIR}/NorvaneLibTargets.cmake)

if(NOT TARGET NorvaneLib)
    add_library(NorvaneLib ALIAS NorvaneLib::NorvaneLib)
endif()

# The library is one DLL, which a host and its plug-ins share whatever configuration they were built in, so the build
# that was installed serves each configuration that has none of its own. A project that maps a configuration itself,
# with CMAKE_MAP_IMPORTED_CONFIG_<CONFIG>, keeps its mapping.
get_target_property(_norvane_installed NorvaneLib::NorvaneLib IMPORTED_CONFIGURATIONS)
list(GET _norvane_installed 0 _norvane_first)
foreach(_norvane_config IN ITEMS DEBUG RELEASE RELWITHDEBINFO MINSIZEREL)
    if(NOT _norvane_config IN_LIST _norvane_installed AND NOT DEFINED CMAKE_MAP_IMPORTED_CONFIG_${_norvane_config})
        set_property(TARGET NorvaneLib::NorvaneLib NorvaneLib::StandInServices
            PROPERTY MAP_IMPORTED_CONFIG_${_norvane_config} ${_norvane_first})
    endif()
endforeach()
unset(_norvane_config)
unset(_norvane_first)
unset(_norvane_installed)
