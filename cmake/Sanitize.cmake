# AddressSanitizer (with leak checking) and UndefinedBehaviorSanitizer for
# every target: -DSELKAR_SANITIZE=ON in a build folder of its own;
# scripts/test --sanitize does it. Any report ends the process.
option(SELKAR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(SELKAR_SANITIZE)
  set(selkar_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
  add_compile_options(${selkar_sanitizers} -g)
  add_link_options(${selkar_sanitizers})
  # GCC's flow analysis sees the sanitizers' checks as uninitialised reads
  # (inside std::regex, std::optional); the normal build keeps the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()
