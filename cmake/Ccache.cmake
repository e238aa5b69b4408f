# ccache with the checkout as base folder, so that a clone in another folder
# (CI) hits the cache a developer's build filled. The cache lives outside the
# checkout. A launcher set by this file before is set again (a build folder
# configured earlier takes what changed here); one set by hand stays.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND (NOT CMAKE_CXX_COMPILER_LAUNCHER OR CMAKE_CXX_COMPILER_LAUNCHER MATCHES "CCACHE_BASEDIR="))
  if(DEFINED ENV{CCACHE_DIR})
    set(_selkar_ccache_dir "$ENV{CCACHE_DIR}")
  else()
    set(_selkar_ccache_dir "$ENV{HOME}/.cache/selkar-ccache")
  endif()
  set(_selkar_launcher
    ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_DIR=${_selkar_ccache_dir}
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_NOHASHDIR=true
      CCACHE_MAXSIZE=5G
      # A precompiled header is made afresh, not keyed by its old self.
      sh ${CMAKE_CURRENT_LIST_DIR}/FreshPch.sh
      ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_selkar_launcher} CACHE STRING "" FORCE)
  set(CMAKE_C_COMPILER_LAUNCHER ${_selkar_launcher} CACHE STRING "" FORCE)
endif()
