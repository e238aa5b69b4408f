# Every header of the platform layer and of the timetable model compiles on its own, without the
# precompiled header: one generated source per header, built with the tests.
set(selkar_header_check_sources)
file(GLOB selkar_checked_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.h
     ${CMAKE_SOURCE_DIR}/src/vakri/model/*.h)
foreach(header IN LISTS selkar_checked_headers)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${header})
  string(MAKE_C_IDENTIFIER ${rel} id)
  set(check_source ${CMAKE_CURRENT_BINARY_DIR}/header_check/${id}.cpp)
  file(CONFIGURE OUTPUT ${check_source} CONTENT "#include \"${rel}\"\n")
  list(APPEND selkar_header_check_sources ${check_source})
endforeach()
add_library(selkar_header_check OBJECT ${selkar_header_check_sources})
target_link_libraries(selkar_header_check PRIVATE selkar_platform Qt6::Widgets Qt6::PrintSupport)
# Each header alone: no unity batches here.
set_target_properties(selkar_header_check PROPERTIES AUTOMOC OFF AUTORCC OFF UNITY_BUILD OFF)
selkar_warnings(selkar_header_check)
add_dependencies(platform_tests selkar_header_check)
