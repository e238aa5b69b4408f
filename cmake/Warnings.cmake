# -Wall -Wextra -Werror for every build. Developer and CI builds use the same
# flags, so that a CI clone hits the cache a developer's build filled; turn
# SELKAR_WERROR off only for a local experiment.
option(SELKAR_WERROR "Treat warnings as errors" ON)

function(selkar_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(SELKAR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
