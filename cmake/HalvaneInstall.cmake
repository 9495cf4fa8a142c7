# What `cmake --install` puts under the prefix: the library with its version
# links, the public headers under include/halvane, the test kit (its library,
# and its headers under include/halvane-test, installed by its own folder),
# hvpng2c (likewise), a pkg-config file for each library and a CMake
# package.
include(CMakePackageConfigHelpers)

set(HALVANE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Halvane)

# The include folder reaches the exported target from the library's own
# INSTALL_INTERFACE; naming it here as well would list it twice.
install(TARGETS halvane EXPORT HalvaneTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The accessibility bridge, which the library loads from its own folder.
install(TARGETS halvane_accessibility LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/halvane
    FILES_MATCHING PATTERN "*.h")

install(EXPORT HalvaneTargets NAMESPACE Halvane:: DESTINATION ${HALVANE_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/HalvaneConfig.cmake.in
    ${PROJECT_BINARY_DIR}/HalvaneConfig.cmake
    INSTALL_DESTINATION ${HALVANE_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/HalvaneConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/HalvaneConfig.cmake
    ${PROJECT_BINARY_DIR}/HalvaneConfigVersion.cmake
    ${CMAKE_CURRENT_LIST_DIR}/HalvaneAddPng.cmake
    DESTINATION ${HALVANE_CMAKE_DIR})

# The prefix is known only when installing (`cmake --install --prefix`), so
# the pkg-config file is configured twice: now with everything but the prefix,
# then by the install step with it.
foreach(kind LIBDIR INCLUDEDIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
        set(HALVANE_PC_${kind} "${CMAKE_INSTALL_${kind}}")
    else()
        set(HALVANE_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
    endif()
endforeach()
set(HALVANE_PC_PREFIX "@HALVANE_PC_PREFIX@")
foreach(package halvane halvane-test)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/${package}.pc.in ${PROJECT_BINARY_DIR}/${package}.pc.in @ONLY)
    install(CODE "
        set(HALVANE_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
        configure_file(\"${PROJECT_BINARY_DIR}/${package}.pc.in\" \"${PROJECT_BINARY_DIR}/${package}.pc\" @ONLY)
    ")
    install(FILES ${PROJECT_BINARY_DIR}/${package}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()
