# halvane_add_png(<target> <png file> <array name>)
#
# Compiles a PNG into <target>: whenever the PNG changes, hvpng2c turns it
# into <array name>.h in a generated folder of the build, and that folder is on
# the target's include path, so a source of the target writes
#
#   #include "<array name>.h"
#   HvImage icon(<array name>_w, <array name>_h, <array name>, HvImage::ARGB32);
#
# The header defines the two sizes and the pixel array as const data at
# namespace scope. In C++ such constants are local to each file, so several
# files of one target may include the same header (each then holds its own
# copy of the pixels: include it where the image is made). It has no include
# guard: include it once per file.
#
# In the Halvane build the function runs the hvpng2c it builds; in a project
# that found an installed Halvane it runs the installed one. The build stays
# quiet: what hvpng2c prints shows only when it fails, or on every run when
# HALVANE_PNG_VERBOSE is on.

# Run as a script (cmake -P) by the build step: runs hvpng2c and passes its
# messages on when asked to or when it failed.
if(CMAKE_SCRIPT_MODE_FILE AND HALVANE_HVPNG2C)
    execute_process(COMMAND "${HALVANE_HVPNG2C}" "${HALVANE_PNG}" "${HALVANE_HEADER}" "${HALVANE_NAME}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "hvpng2c failed (${status}) on ${HALVANE_PNG}:\n${out}")
    endif()
    if(HALVANE_PNG_VERBOSE)
        message("${out}")
    endif()
    return()
endif()
set(HALVANE_ADD_PNG_SCRIPT "${CMAKE_CURRENT_LIST_FILE}" CACHE INTERNAL "The halvane_add_png script")

function(halvane_add_png target png name)
    if(NOT TARGET ${target})
        message(FATAL_ERROR "halvane_add_png: there is no target named '${target}'")
    endif()
    if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
        message(FATAL_ERROR
            "halvane_add_png: the array name '${name}' is not a C identifier")
    endif()
    if(TARGET Halvane::hvpng2c)
        set(tool Halvane::hvpng2c)
    elseif(TARGET hvpng2c)
        set(tool hvpng2c)
    else()
        message(FATAL_ERROR "halvane_add_png: hvpng2c is not part of this build")
    endif()

    get_filename_component(source "${png}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    # A PNG that a build step of this folder writes exists only at build time.
    get_source_file_property(generated "${source}" GENERATED)
    if(NOT EXISTS "${source}" AND NOT generated)
        message(FATAL_ERROR "halvane_add_png: '${png}' does not exist")
    endif()
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/halvane_png/${target}")
    set(header "${folder}/${name}.h")
    file(MAKE_DIRECTORY "${folder}")
    add_custom_command(
        OUTPUT "${header}"
        COMMAND ${CMAKE_COMMAND} -DHALVANE_HVPNG2C=$<TARGET_FILE:${tool}> "-DHALVANE_PNG=${source}"
                "-DHALVANE_HEADER=${header}" -DHALVANE_NAME=${name}
                -DHALVANE_PNG_VERBOSE=${HALVANE_PNG_VERBOSE} -P "${HALVANE_ADD_PNG_SCRIPT}"
        DEPENDS "${source}" ${tool} "${HALVANE_ADD_PNG_SCRIPT}"
        COMMENT "Generating ${name}.h from ${png}"
        VERBATIM)
    target_sources(${target} PRIVATE "${header}")
    target_include_directories(${target} PRIVATE "${folder}")
endfunction()
