# Xlib lives only in the native window and the event source (src/x11), cairo
# only in the painting classes and the image (src/paint) and the native
# window's surface, Pango only in the painting classes and GLib there and in
# the accessibility bridge; public headers include none of them.
file(GLOB_RECURSE sources ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/include/*.h
     ${SOURCE_DIR}/examples/*.cpp)
set(failures "")
foreach(file ${sources})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
    file(STRINGS ${file} x11_lines REGEX "#include <X11/")
    file(STRINGS ${file} cairo_lines REGEX "#include <cairo")
    file(STRINGS ${file} pango_lines REGEX "#include <pango")
    file(STRINGS ${file} glib_lines REGEX "#include <glib")
    # The gallery's tour is a robot user: it sends input through XTest on a
    # connection of its own, outside the toolkit, as a person would.
    if(x11_lines AND NOT name MATCHES "^src/x11/" AND NOT name STREQUAL "examples/gallery/GalleryTour.cpp")
        string(APPEND failures "  ${name} includes Xlib\n")
    endif()
    if(cairo_lines AND NOT name MATCHES "^src/(paint|x11)/")
        string(APPEND failures "  ${name} includes cairo\n")
    endif()
    if(pango_lines AND NOT name MATCHES "^src/paint/")
        string(APPEND failures "  ${name} includes Pango\n")
    endif()
    # The accessibility bridge is made of GLib objects.
    if(glib_lines AND NOT name MATCHES "^src/(paint|a11y)/")
        string(APPEND failures "  ${name} includes GLib\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "platform headers outside their fence:\n${failures}")
endif()
