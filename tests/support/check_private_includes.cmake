cmake_minimum_required(VERSION 3.16)

# A folder's private headers (the headers under src/<folder>/) belong to that
# folder: other folders reach it through the public headers. The tests of a
# folder (tests/<folder>/) count as part of it. The few crossings the design
# needs are listed below, each with the reason it exists; a new crossing
# belongs here with its reason, or behind a public header.
#
# Each entry: the including files (a regular expression on the path from the
# source root), then the private header they may include.
set(allowed
    # Every implementation class derives from the object's implementation
    # (timers, the widget and with it every widget and layout container),
    # and the queue delivers through its event entry and reads its creation
    # stamp to tell a dead object from one made later at its address.
    "^(src|tests)/[^/]+/" "core/HvObjectImpl.h"
    # Objects join the queue when they join an attached parent, leave it when
    # they die, and hold shortcuts there. Widgets join the popup list and take
    # the window the queue made for them; the window asks the queue whether a
    # widget still lives, which popup takes the mouse, and hands it the scale
    # factor for pointer positions.
    "^(src|tests)/(core|widget)/" "app/HvEventQueueImpl.h"
    # Concrete widgets and layout containers derive their implementations
    # from the widget's and keep its dispatcher and paint procedure.
    "^(src|tests)/(widgets|layout)/" "widget/HvWidgetImpl.h"
    # Every widget draws its chrome with the one style of its window.
    "^(src|tests)/(widgets|layout)/" "widget/HvStyle.h"
    # The shared test helpers and the benchmarks drive the internals of every
    # folder: objects registered on a bare queue, a tree painted without the
    # loop.
    "^(tests/support|bench)/" ".*")

file(GLOB private_headers RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*/*.h)
file(GLOB_RECURSE sources
     ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h
     ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.h
     ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/bench/*.h
     ${SOURCE_DIR}/examples/*.cpp ${SOURCE_DIR}/examples/*.h
     ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/tools/*.h)
list(LENGTH allowed allowed_length)
math(EXPR last_pair "${allowed_length} / 2 - 1")

set(failures "")
foreach(file ${sources})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
    set(own_folder "")
    if(name MATCHES "^(src|tests)/([^/]+)/")
        set(own_folder ${CMAKE_MATCH_2})
    endif()
    file(STRINGS ${file} include_lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${include_lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
        if(NOT header IN_LIST private_headers)
            continue()
        endif()
        string(REGEX REPLACE "/.*" "" header_folder "${header}")
        if(header_folder STREQUAL own_folder)
            continue()
        endif()
        set(permitted FALSE)
        foreach(pair RANGE ${last_pair})
            math(EXPR at "${pair} * 2")
            math(EXPR next "${at} + 1")
            list(GET allowed ${at} includers)
            list(GET allowed ${next} allowed_header)
            if(name MATCHES "${includers}" AND header MATCHES "^${allowed_header}$")
                set(permitted TRUE)
                break()
            endif()
        endforeach()
        if(NOT permitted)
            string(APPEND failures "  ${name} includes ${header}\n")
        endif()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "private headers used outside their folder:\n${failures}")
endif()
