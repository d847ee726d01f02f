# Where ccache is installed, a file compiled before with the same flags (an
# unchanged file in a second run of the suite) comes from its cache, which
# lives outside the checkout. It takes the headers a file read from the
# compiler's own list, so a file it has not seen costs no second preprocessing.
# Paths count from the checkout and the build folder does not count, so a
# fresh clone elsewhere finds what an earlier one compiled; the test programs'
# precompiled header needs the two kinds of sloppiness that allow one.
find_program(KQRT_CCACHE ccache)
if(KQRT_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_DEPEND=true CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
               CCACHE_NOHASHDIR=true CCACHE_SLOPPINESS=pch_defines,time_macros ${KQRT_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
