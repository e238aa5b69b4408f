# The module graph check: cmake/LayerCheck.cpp reads the tables of
# cmake/Layers.cmake, written by CMake into one file, and scans the sources.
# Included from the top CMakeLists it builds the checker and runs it as a
# step of every build (a stamp file: it runs again when a source or the
# tables change, and a failure fails the build), and registers the tests.
# Run with -P it runs a built checker on a tree:
#   cmake -DSRC=<src folder> -DCHECKER=<selkar_layercheck> -DTABLES=<file to write>
#         [-DPROGRAMS=<other roots>] [-DHOOKS=ON] -P cmake/LayerCheck.cmake
# Included from another script it only defines selkar_layer_tables_text.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# The tables as the checker reads them: a kind, a tab and a row a line.
function(selkar_layer_tables_text out)
  set(text "")
  foreach(kind_list IN ITEMS level:SELKAR_LAYER_TABLE exempt:SELKAR_LAYER_EXEMPT hook:SELKAR_LAYER_HOOKS
                             service:SELKAR_LAYER_SERVICES allow:SELKAR_LAYER_HOOK_EXEMPT)
    string(REPLACE ":" ";" pair "${kind_list}")
    list(GET pair 0 kind)
    list(GET pair 1 var)
    foreach(row IN LISTS ${var})
      string(APPEND text "${kind}\t${row}\n")
    endforeach()
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT SRC OR NOT IS_DIRECTORY "${SRC}" OR NOT CHECKER OR NOT TABLES)
    message(FATAL_ERROR "LayerCheck: SRC (a source folder), CHECKER and TABLES are needed (got '${SRC}')")
  endif()
  get_filename_component(SRC "${SRC}" ABSOLUTE)
  get_filename_component(root "${SRC}" DIRECTORY)
  get_filename_component(name "${SRC}" NAME)
  selkar_layer_tables_text(text)
  file(WRITE "${TABLES}" "${text}")
  set(args --tables "${TABLES}" --root "${root}" --src "${name}")
  foreach(p IN LISTS PROGRAMS)
    list(APPEND args --program "${p}")
  endforeach()
  if(HOOKS)
    list(APPEND args --list)
  endif()
  execute_process(COMMAND "${CHECKER}" ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${out}${err}")
  endif()
  message("${out}")
elseif(NOT CMAKE_SCRIPT_MODE_FILE)
  selkar_layer_tables_text(text)
  set(_selkar_layer_tables ${CMAKE_BINARY_DIR}/layer_tables.txt)
  set(_selkar_old_tables "")
  if(EXISTS ${_selkar_layer_tables})
    file(READ ${_selkar_layer_tables} _selkar_old_tables)
  endif()
  if(NOT _selkar_old_tables STREQUAL text)
    file(WRITE ${_selkar_layer_tables} "${text}")
  endif()
  add_executable(selkar_layercheck ${CMAKE_CURRENT_LIST_DIR}/LayerCheck.cpp)
  set_target_properties(selkar_layercheck PROPERTIES UNITY_BUILD OFF AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  selkar_warnings(selkar_layercheck)
  # Class names must be unique in every program: the tests and benchmarks
  # are scanned for those too.
  set(_selkar_layer_roots src)
  foreach(dir IN ITEMS tests bench)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${dir})
      list(APPEND _selkar_layer_programs --program ${dir})
      list(APPEND _selkar_layer_roots ${dir})
    endif()
  endforeach()
  set(_selkar_layer_globs)
  foreach(dir IN LISTS _selkar_layer_roots)
    list(APPEND _selkar_layer_globs ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*.hpp
         ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  endforeach()
  file(GLOB_RECURSE _selkar_layer_sources CONFIGURE_DEPENDS ${_selkar_layer_globs})
  set(_selkar_layer_args --tables ${_selkar_layer_tables} --root ${CMAKE_SOURCE_DIR} --src src
      ${_selkar_layer_programs})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/layer_check.stamp
    COMMAND selkar_layercheck ${_selkar_layer_args} --stamp ${CMAKE_BINARY_DIR}/layer_check.stamp
    DEPENDS selkar_layercheck ${_selkar_layer_tables} ${_selkar_layer_sources}
    COMMENT "Checking the module graph (cmake/Layers.cmake)"
    VERBATIM)
  add_custom_target(selkar_layer_check ALL DEPENDS ${CMAKE_BINARY_DIR}/layer_check.stamp)
  if(SELKAR_BUILD_TESTS)
    add_test(NAME layer_includes COMMAND selkar_layercheck ${_selkar_layer_args} --list)
    add_test(NAME layer_check_planted
             COMMAND ${CMAKE_COMMAND} -DCHECK=${CMAKE_CURRENT_LIST_FILE} -DCHECKER=$<TARGET_FILE:selkar_layercheck>
                     -DWORK=${CMAKE_CURRENT_BINARY_DIR}/layer_check_planted
                     -P ${CMAKE_CURRENT_LIST_DIR}/LayerCheckTest.cmake)
  endif()
endif()
