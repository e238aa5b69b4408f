# libFuzzer targets from tests/fuzz (clang only): -DSELKAR_FUZZ=ON in a build
# folder of its own, configured with clang; scripts/fuzz does it. The
# libraries are then built with the fuzzer's coverage and ASan/UBSan.
option(SELKAR_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(SELKAR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SELKAR_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++-14)")
  endif()
  set(selkar_fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined
                             -fno-omit-frame-pointer)
  add_compile_options(-fsanitize=fuzzer-no-link ${selkar_fuzz_sanitizers} -g)
  # clang alone warns of private fields that only some platforms read.
  add_compile_options(-Wno-error=unused-private-field)
  add_link_options(${selkar_fuzz_sanitizers})

  file(GLOB selkar_fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
  set(SELKAR_FUZZ_TARGETS "")
  foreach(src IN LISTS selkar_fuzz_sources)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE selkar_foundation nlohmann_json::nlohmann_json)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    list(APPEND SELKAR_FUZZ_TARGETS ${name})
  endforeach()
  # The mark, exam and formative pieces of the registry's grade modules need
  # only the foundation: their sources go into the grade pieces' target.
  target_sources(arvosanat_fuzz PRIVATE
    ${CMAKE_SOURCE_DIR}/src/registry/grades/Poissaolot.cpp
    ${CMAKE_SOURCE_DIR}/src/registry/grades/Koearv.cpp
    ${CMAKE_SOURCE_DIR}/src/registry/grades/FormatiivinenArv.cpp)
  # The report and web-form definition readers live with the registry
  # windows, which reach the rest of the program (its timetabling windows
  # and main screen) through their services: the program's libraries whole.
  target_link_libraries(tulfile_fuzz PRIVATE selkar_app Qt6::Widgets)
  target_link_libraries(lomake_fuzz PRIVATE selkar_app Qt6::Widgets)
  # The timetable card decoders are the timetabling core's.
  target_link_libraries(vakri_kortti_fuzz PRIVATE selkar_vakri_core)
  add_custom_target(fuzzers DEPENDS ${SELKAR_FUZZ_TARGETS})
endif()
