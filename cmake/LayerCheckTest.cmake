# The layer check against small planted trees: each must fail with its
# reason, and a clean one must pass.
#   cmake -DCHECK=cmake/LayerCheck.cmake -DWORK=<scratch folder> -P cmake/LayerCheckTest.cmake
cmake_minimum_required(VERSION 3.25)

# Each case: name, expected outcome (pass, or the text the failure must
# hold), then the files as path=content pairs ("@" stands for a newline).
set(cases
  "clean|pass|Utils/a.h=#pragma once|session/b.h=#include \"Utils/a.h\"|vakri/model/c.cpp=#include <vakri/model/d.h>@#include <QString>@#include \"e.h\"|vakri/model/d.h=|vakri/model/e.h=|pch/p.h=#include \"vakri/views/x.h\"|vakri/views/x.h="
  "upward quoted|record may not include session|record/a.cpp=#include \"session/b.h\"|session/b.h="
  "upward angle brackets|vakri/model may not include vakri/views|vakri/model/a.cpp=#include <vakri/views/b.h>|vakri/views/b.h="
  "upward relative|controls may not include mainscreen|controls/a.cpp=#include \"../mainscreen/b.h\"|mainscreen/b.h="
  "window to main screen|vakri/views may not include mainscreen|vakri/views/a.cpp=  #  include \"mainscreen/UusiPaaRuutu.h\"|mainscreen/UusiPaaRuutu.h="
  "peer cycle|cycle between folders: registry/register -> registry/search -> registry/register|registry/search/a.h=#include \"registry/register/b.h\"|registry/register/b.h=#include \"registry/search/a.h\""
  "unlisted folder|in no folder of the layer table|vakri/a.cpp=#include \"Utils/b.h\"|Utils/b.h="
)

set(failed "")
set(n 0)
foreach(case IN LISTS cases)
  math(EXPR n "${n} + 1")
  string(REPLACE "|" ";" parts "${case}")
  list(POP_FRONT parts name expected)
  set(root "${WORK}/case${n}/src")
  file(REMOVE_RECURSE "${WORK}/case${n}")
  file(MAKE_DIRECTORY "${root}")
  foreach(entry IN LISTS parts)
    string(FIND "${entry}" "=" eq)
    string(SUBSTRING "${entry}" 0 ${eq} path)
    math(EXPR start "${eq} + 1")
    string(SUBSTRING "${entry}" ${start} -1 content)
    string(REPLACE "@" "\n" content "${content}")
    file(WRITE "${root}/${path}" "${content}\n")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${root} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\r\n]+" " " said "${out}${err}")
  if(expected STREQUAL "pass")
    if(NOT rc EQUAL 0)
      string(APPEND failed "  ${name}: should pass, failed with:\n${out}${err}\n")
    endif()
  else()
    string(FIND "${said}" "${expected}" at)
    if(rc EQUAL 0 OR at LESS 0)
      string(APPEND failed "  ${name}: should fail with '${expected}', got (exit ${rc}):\n${out}${err}\n")
    endif()
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "The layer check misjudged planted trees:\n${failed}")
endif()
message(STATUS "The layer check judged ${n} planted trees right")
