# Test sources compiled a few to one unit. Every test source pays its compiler
# the same before its own code (the precompiled header with GoogleTest is mapped
# and read, GoogleTest's templates are made again), which is most of what a test
# program costs to build: a unit of several sources pays it once.
#
# A unit holds first every header its sources include, at the top level, then
# each source inside a namespace of its own. A file-local name (a helper, a
# constant, a fixture) is seen only by its own source, as when it is compiled
# alone, and a source never picks up another's function in place of the one it
# calls. The source's own includes find the headers already read.
#
# Only sources named *_test.cpp are put together: a fixture source defines what
# a header declares, which a namespace around it would hide. A source with flags
# of its own is compiled alone.
include(${CMAKE_CURRENT_LIST_DIR}/write_if_changed.cmake)

set(TESSALY_TEST_UNIT 8 CACHE STRING "Test sources compiled in one unit (1: each alone)")

# tessaly_test_units(<var> <folder under tests/> <sources...>): the sources to
# build the test program from, the grouped ones replaced by their units.
function(tessaly_test_units var folder)
  set(alone)
  set(grouped)
  foreach(src ${ARGN})
    get_source_file_property(defs ${src} COMPILE_DEFINITIONS)
    if(src MATCHES "_test\\.cpp$" AND NOT defs AND TESSALY_TEST_UNIT GREATER 1)
      list(APPEND grouped ${src})
    else()
      list(APPEND alone ${src})
    endif()
  endforeach()
  set(units)
  set(number 0)
  list(LENGTH grouped left)
  while(left GREATER 0)
    math(EXPR number "${number} + 1")
    set(take ${TESSALY_TEST_UNIT})
    if(take GREATER left)
      set(take ${left})
    endif()
    list(SUBLIST grouped 0 ${take} members)
    if(take LESS left)
      list(SUBLIST grouped ${take} -1 grouped)
    else()
      set(grouped)
    endif()
    list(LENGTH grouped left)
    set(headers "")
    set(bodies "")
    foreach(src ${members})
      file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${src})
      file(STRINGS ${src} includes REGEX "^[ \t]*#[ \t]*include")
      foreach(line ${includes})
        # A header named from the source's own folder is named from the top here.
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]+)\"")
          set(line "#include \"tests/${folder}/${CMAKE_MATCH_1}\"")
        endif()
        string(FIND "${headers}" "${line}\n" seen)
        if(seen EQUAL -1)
          string(APPEND headers "${line}\n")
        endif()
      endforeach()
      get_filename_component(stem ${src} NAME_WE)
      string(APPEND bodies "namespace unit_${stem} {\n#include \"${path}\"\n}\n")
    endforeach()
    set(unit ${CMAKE_CURRENT_BINARY_DIR}/units/${folder}_${number}.cpp)
    set(text "// Made by the build from the sources below (cmake/test_units.cmake).\n${headers}${bodies}")
    tessaly_write_if_changed(${unit} "${text}")
    # A class of a source's own deriving from a file-local one is not the fault
    # that warning is for (a header's class differing from file to file): here
    # the source is read once, in this unit only.
    set_source_files_properties(${unit} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
    # A source's includes are read again when it changes.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${members})
    list(APPEND units ${unit})
  endwhile()
  set(${var} ${alone} ${units} PARENT_SCOPE)
endfunction()
