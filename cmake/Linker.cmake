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
function(selkar_program_link target)
  if(SELKAR_LD_PACKS_RELOCS)
    target_link_options(${target} PRIVATE -fuse-ld=bfd -Wl,-z,pack-relative-relocs)
  endif()
endfunction()
