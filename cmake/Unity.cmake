# Sources kept out of unity batches, relative to the checkout. A file whose
# file-local helper shares a name with one in another file of its target
# goes here until the helper is renamed.
set(SELKAR_UNITY_SKIP
  # Checks what the public headers pull in, so it must be a unit of its own.
  tests/platform/PublicHeadersTest.cpp
  # Own units so that the batches of the tests around them keep hitting the cache.
  tests/vakri/exchange/VakriTilastoTest.cpp
  tests/vakri/exchange/VakriTilastoFormTest.cpp
  tests/vakri/exchange/VakriSelkarseenTunnitTest.cpp
  tests/vakri/exchange/VakriSelkarseenTunnitSiirtoTest.cpp
  tests/vakri/exchange/VakriSelkarseenTunnitFormTest.cpp
  tests/vakri/exchange/VakriPerustiedotTulosteTest.cpp
  tests/vakri/exchange/VakriPerustiedotIkkunaTest.cpp
  tests/registry/messages/OrvexSignTest.cpp
  tests/registry/matriculation/YoIstumaTest.cpp
  tests/registry/rights/OikeusIkkunatTest.cpp
  tests/registry/rights/OikeusPohjaTest.cpp
  tests/session/OikeusLuetteloTest.cpp
  src/session/OikeusLuettelo.cpp
  # The multi-card grid's tests name helpers of both grid test supports.
  tests/registry/cardeditor/SelkarGridTest.cpp
  tests/registry/cardeditor/SelkarGridSarakeTest.cpp
  tests/registry/cardeditor/SelkarGridOikeusTest.cpp
  tests/registry/cardeditor/SelkarGridFrmTest.cpp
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
