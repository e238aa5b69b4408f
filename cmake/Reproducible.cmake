# Object files and generated sources that do not depend on where the checkout
# lies or when it was built, so that a clone in another folder hits the cache.

# __FILE__ (gtest's messages, asserts) relative to the checkout.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)

# rcc writes the files' modification times into the resource source; pin them
# to the commit time (a fixed date outside git).
if(NOT DEFINED ENV{QT_RCC_SOURCE_DATE_OVERRIDE})
  find_package(Git QUIET)
  set(_selkar_rcc_date "")
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE _selkar_rcc_date OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET RESULT_VARIABLE _selkar_git_result)
    if(NOT _selkar_git_result EQUAL 0)
      set(_selkar_rcc_date "")
    endif()
  endif()
  if(NOT _selkar_rcc_date MATCHES "^[0-9]+$")
    set(_selkar_rcc_date 1577836800)  # 2020-01-01
  endif()
else()
  set(_selkar_rcc_date "$ENV{QT_RCC_SOURCE_DATE_OVERRIDE}")
endif()
get_target_property(_selkar_rcc Qt6::rcc IMPORTED_LOCATION)
if(NOT _selkar_rcc)
  get_target_property(_selkar_rcc Qt6::rcc LOCATION)
endif()
set(SELKAR_RCC_WRAPPER ${CMAKE_BINARY_DIR}/selkar-rcc)
file(CONFIGURE OUTPUT ${SELKAR_RCC_WRAPPER} CONTENT
"#!/bin/sh
QT_RCC_SOURCE_DATE_OVERRIDE=${_selkar_rcc_date} exec \"${_selkar_rcc}\" \"$@\"
")
file(CHMOD ${SELKAR_RCC_WRAPPER} PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
