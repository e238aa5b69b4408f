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
