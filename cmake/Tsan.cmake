# ThreadSanitizer over every target: -DSELKAR_TSAN=ON in a build folder of
# its own; TSAN=1 scripts/build does it (build-tsan). A test process that
# reported a race ends with a failing exit code, so ctest fails it.
option(SELKAR_TSAN "Build with ThreadSanitizer" OFF)

if(SELKAR_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=thread)
endif()
