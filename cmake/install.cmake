# What `cmake --install` lays down: all that a host or a plug-in needs, found with find_package(NorvaneLib).
include(CMakePackageConfigHelpers)

set(package_folder lib/cmake/NorvaneLib)
write_basic_package_version_file(NorvaneLibConfigVersion.cmake COMPATIBILITY SameMajorVersion)

install(TARGETS NorvaneLib EXPORT NorvaneLib INCLUDES DESTINATION include)
install(DIRECTORY include/norvane TYPE INCLUDE)
install(EXPORT NorvaneLib DESTINATION ${package_folder} FILE NorvaneLibConfig.cmake)
install(FILES ${PROJECT_BINARY_DIR}/NorvaneLibConfigVersion.cmake cmake/mingw-i686.cmake DESTINATION ${package_folder})
