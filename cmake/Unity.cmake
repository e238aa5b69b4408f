# Sources kept out of unity batches, relative to the checkout: each still
# holds a file-local helper with the name of one in a shared header or in
# another file. Renaming the helper lets the file back in.
set(SELKAR_UNITY_SKIP
  # Private copies of the helpers of session/CliTalkApu.h.
  src/session/CliTalkHaku.cpp
  src/session/CliTalkKortit.cpp
  src/session/CliTalkTiedostot.cpp
  # Checks what the public headers pull in, so it must be a unit of its own.
  tests/platform/PublicHeadersTest.cpp
)

# Marks the listed ones among the sources given.
function(selkar_unity_skip)
  foreach(s IN LISTS ARGN)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${s})
    if(rel IN_LIST SELKAR_UNITY_SKIP)
      set_source_files_properties(${s} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
