# Where ccache is installed, a file compiled before with the same flags (an
# unchanged file in a second run of the suite) comes from its cache, which
# lives outside the checkout. The test programs include a precompiled header:
# ccache takes it into the hash only when told that its macros and times may
# be ignored.
find_program(KQRT_CCACHE ccache)
if(KQRT_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_DEPEND=true CCACHE_SLOPPINESS=pch_defines,time_macros ${KQRT_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
