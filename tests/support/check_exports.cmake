cmake_minimum_required(VERSION 3.16)

# The library exports the toolkit's API and nothing of its internals.
#
# 1. Every class defined in a public header is marked HV_EXPORT, and so is
#    every free function declared there: the library builds with hidden
#    visibility, so an unmarked class would be missing from it.
# 2. When LIBRARY is given (the shared library, built without sanitizers):
#    every symbol it exports belongs to a public class or function of those
#    headers, or is a standard-library template instantiated for them, and no
#    implementation class leaks out with the public class around it.
file(GLOB headers ${SOURCE_DIR}/include/*.h)
set(failures "")
set(public_names "")
foreach(header ${headers})
    get_filename_component(file ${header} NAME)
    file(STRINGS ${header} lines)
    set(previous "")
    foreach(line IN LISTS lines)
        # (Each MATCHES resets CMAKE_MATCH_n, so the forward declarations
        # are told apart first.)
        if(line MATCHES ";$")
            set(definition FALSE)
        else()
            set(definition TRUE)
        endif()
        if(definition AND line MATCHES "^(class|struct) +(HV_EXPORT +)?([A-Za-z_][A-Za-z0-9_]*)")
            if(NOT CMAKE_MATCH_2)
                string(APPEND failures "  ${file}: class ${CMAKE_MATCH_3} is not marked HV_EXPORT\n")
            endif()
            list(APPEND public_names ${CMAKE_MATCH_3})
        elseif(line MATCHES "^[A-Za-z_].*[A-Za-z0-9_>] *\\(" AND
               NOT line MATCHES "^(template|typedef|using|inline|constexpr|static|class|struct|enum|namespace)[ <]" AND
               NOT previous MATCHES "^template")
            if(NOT line MATCHES "HV_EXPORT")
                string(APPEND failures "  ${file}: '${line}' is not marked HV_EXPORT\n")
            endif()
            if(line MATCHES "([A-Za-z_][A-Za-z0-9_]*) *\\(")
                list(APPEND public_names ${CMAKE_MATCH_1})
            endif()
        endif()
        set(previous "${line}")
    endforeach()
endforeach()

if(LIBRARY)
    execute_process(COMMAND ${NM} -D --defined-only -C ${LIBRARY}
                    OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
    endif()
    string(REPLACE ";" "\\;" symbols "${symbols}")
    string(REPLACE "\n" ";" symbols "${symbols}")
    set(found_api FALSE)
    foreach(symbol IN LISTS symbols)
        # "address type name"
        if(NOT symbol MATCHES "^[0-9a-f]* +[A-Za-z] +(.*)$")
            continue()
        endif()
        set(name "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "^((typeinfo name|typeinfo|vtable|VTT|construction vtable|guard variable) for |(non-)?virtual thunk to |covariant return thunk to )" "" owner "${name}")
        if(name MATCHES "^(_end|_edata|__bss_start|_init|_fini)$")
            continue()
        elseif(name MATCHES "[A-Za-z0-9_]+Impl::")
            string(APPEND failures "  exports a member of an implementation class: ${name}\n")
        elseif(owner MATCHES "^([A-Za-z_][A-Za-z0-9_]*)" AND CMAKE_MATCH_1 IN_LIST public_names)
            # A public class, with the prefix or without (SpinBoxLabel).
            set(found_api TRUE)
        elseif(owner MATCHES "^[Hh]v[A-Za-z0-9_]*")
            string(APPEND failures "  exports ${name}, which is not in a public header\n")
        elseif(NOT name MATCHES "std::")
            string(APPEND failures "  exports ${name}\n")
        endif()
    endforeach()
    if(NOT found_api)
        string(APPEND failures "  ${LIBRARY} exports none of the toolkit's classes\n")
    endif()
endif()

if(failures)
    message(FATAL_ERROR "the library's exports are wrong:\n${failures}"
        "Mark public classes and functions HV_EXPORT, and the definitions of the "
        "implementation classes nested in them HV_HIDDEN (include/HvExport.h):\n"
        "  class HV_EXPORT HvLabel : public HvWidget\n"
        "  class HV_HIDDEN HvLabel::HvLabelImpl : public HvWidget::HvWidgetImpl\n")
endif()
