# Sources kept out of unity groups, relative to the checkout. A file whose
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
  # The import engine, units of their own so that the batches after them keep hitting the cache.
  src/registry/transfers/Loaders.cpp
  src/registry/transfers/ToKortti.cpp
  src/registry/transfers/ToSelkarSiirto.cpp
  src/registry/transfers/ToSelkarTallennus.cpp
  src/registry/transfers/XmlLoader.cpp
  tests/registry/transfers/LoadersTest.cpp
  tests/registry/transfers/ToSelkarTest.cpp
  tests/registry/transfers/XmlLoaderTest.cpp
  tests/registry/transfers/ToSelkarTallennusTest.cpp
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

# Unity groups that stay put while files come and go: the files of each
# folder are spread over ceil(n / SELKAR_UNITY_GROUP_SIZE) groups by a hash
# of their names; folders of fewer than a quarter of that share the groups
# of their parent folder. A new file changes its own group only (CMake's
# batches would shift every batch after it, so that most of a target missed
# the cache and met new neighbours); a folder regroups whole only when its
# count crosses a multiple of the size.
function(selkar_unity_groups target)
  get_target_property(sources ${target} SOURCES)
  set(folders)
  foreach(s IN LISTS sources)
    if(NOT s MATCHES "\\.cpp$")
      continue()
    endif()
    get_source_file_property(skip ${s} SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      continue()
    endif()
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${s})
    get_filename_component(folder ${rel} DIRECTORY)
    list(APPEND folders ${folder})
    list(APPEND files_${folder} ${s})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  math(EXPR small "${SELKAR_UNITY_GROUP_SIZE} / 4")
  set(keys)
  foreach(folder IN LISTS folders)
    list(LENGTH files_${folder} n)
    set(key ${folder})
    if(n LESS small)
      get_filename_component(key ${folder} DIRECTORY)
      string(APPEND key "/small")
    endif()
    string(MAKE_C_IDENTIFIER "${key}" key)
    list(APPEND keys ${key})
    list(APPEND group_${key} ${files_${folder}})
  endforeach()
  list(REMOVE_DUPLICATES keys)
  foreach(key IN LISTS keys)
    list(LENGTH group_${key} n)
    math(EXPR groups "(${n} + ${SELKAR_UNITY_GROUP_SIZE} - 1) / ${SELKAR_UNITY_GROUP_SIZE}")
    foreach(s IN LISTS group_${key})
      get_filename_component(name ${s} NAME)
      string(MD5 hash "${name}")
      string(SUBSTRING ${hash} 0 7 hash)
      math(EXPR group "0x${hash} % ${groups}")
      set_source_files_properties(${s} PROPERTIES UNITY_GROUP ${key}_${group})
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()
