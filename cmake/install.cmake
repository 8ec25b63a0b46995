# What `cmake --install` lays down: all that a host or a plug-in needs, found with find_package(NorvaneLib), and a
# stand-in Duza.ro for trying it out (standins/sibling installs it).
include(CMakePackageConfigHelpers)

set(package_folder lib/cmake/NorvaneLib)
write_basic_package_version_file(NorvaneLibConfigVersion.cmake COMPATIBILITY SameMajorVersion)

install(TARGETS NorvaneLib EXPORT NorvaneLib INCLUDES DESTINATION include)
install(DIRECTORY include/norvane TYPE INCLUDE)
install(EXPORT NorvaneLib DESTINATION ${package_folder} NAMESPACE NorvaneLib:: FILE NorvaneLibTargets.cmake)
install(FILES cmake/NorvaneLibConfig.cmake ${PROJECT_BINARY_DIR}/NorvaneLibConfigVersion.cmake cmake/mingw-i686.cmake
    DESTINATION ${package_folder})

# The same name inside this tree, for a project that builds with the library as well as against an installed one.
add_library(NorvaneLib::NorvaneLib ALIAS NorvaneLib)
