# gold links the large test binaries about three times as fast as the
# default linker (binutils has both); SELKAR_LINKER chooses another
# (empty: the compiler's default).
set(SELKAR_LINKER gold CACHE STRING "Linker for -fuse-ld= (empty: the compiler's default)")
if(SELKAR_LINKER)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=${SELKAR_LINKER} SELKAR_LINKER_WORKS_${SELKAR_LINKER})
  if(SELKAR_LINKER_WORKS_${SELKAR_LINKER})
    add_link_options(-fuse-ld=${SELKAR_LINKER})
  else()
    message(STATUS "Linker ${SELKAR_LINKER} not usable; the compiler's default links")
  endif()
endif()

# The programs people start (the client and the benchmarks that start it)
# pack their relative relocations (DT_RELR, binutils' linker): the client's
# table of about 70,000 of them, 1.7 MB read whole at every start, becomes a
# few kilobytes; the addresses written are the same. The test binaries
# keep the faster linker.
include(CheckLinkerFlag)
# A linker without the option only warns that it ignores it ("-z ...
# ignored") and links: the check fails on that warning.
check_linker_flag(CXX "-fuse-ld=bfd;-Wl,--fatal-warnings;-Wl,-z,pack-relative-relocs" SELKAR_LD_PACKS_RELOCS)

# The code run from the start to the login window, placed together ahead of
# the rest of the text: about 650 functions otherwise spread over the 16 MB
# text, each touching a 64 kB window of its own. The list of their sections
# (cmake/startup-functions.txt, remade by scripts/startup-functions) becomes
# a linker script that bfd inserts before .text. A name no longer built
# matches nothing: a stale list costs speed only.
set(SELKAR_STARTUP_FUNCTIONS ${CMAKE_SOURCE_DIR}/cmake/startup-functions.txt)
set(SELKAR_STARTUP_SCRIPT "")
if(SELKAR_LD_PACKS_RELOCS AND EXISTS ${SELKAR_STARTUP_FUNCTIONS})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SELKAR_STARTUP_FUNCTIONS})
  file(STRINGS ${SELKAR_STARTUP_FUNCTIONS} _selkar_startup_names REGEX "^[A-Za-z0-9_.$]+$")
  if(_selkar_startup_names)
    list(TRANSFORM _selkar_startup_names PREPEND "    *(.text.")
    list(TRANSFORM _selkar_startup_names APPEND ")")
    list(JOIN _selkar_startup_names "\n" _selkar_startup_body)
    set(SELKAR_STARTUP_SCRIPT ${CMAKE_BINARY_DIR}/startup-functions.ld)
    file(CONFIGURE OUTPUT ${SELKAR_STARTUP_SCRIPT} CONTENT
      "SECTIONS\n{\n  .text.selkar_startup :\n  {\n${_selkar_startup_body}\n  }\n}\nINSERT BEFORE .text;\n" @ONLY)
  endif()
endif()

function(selkar_program_link target)
  if(SELKAR_LD_PACKS_RELOCS)
    target_link_options(${target} PRIVATE -fuse-ld=bfd -Wl,-z,pack-relative-relocs)
    if(SELKAR_STARTUP_SCRIPT)
      target_link_options(${target} PRIVATE -Wl,-T,${SELKAR_STARTUP_SCRIPT})
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${SELKAR_STARTUP_SCRIPT})
    endif()
  endif()
endfunction()
