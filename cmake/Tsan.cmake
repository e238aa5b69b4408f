# ThreadSanitizer over every target: -DSELKAR_TSAN=ON in a build folder of
# its own; TSAN=1 scripts/build does it (build-tsan); scripts/test --tsan
# runs the tests and reads their logs for reports.
option(SELKAR_TSAN "Build with ThreadSanitizer" OFF)

if(SELKAR_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=thread)
  # The test main's clone (tests/support/main.cpp) must be the one the
  # libraries call.
  add_link_options(-Wl,--export-dynamic-symbol=clone)
endif()
