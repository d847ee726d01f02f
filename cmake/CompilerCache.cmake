# Where ccache is installed, a file compiled before with the same flags (an
# unchanged file in a second run of the suite) comes from its cache, which
# lives outside the checkout. It takes the headers a file read from the
# compiler's own list, so a file it has not seen costs no second preprocessing.
find_program(KQRT_CCACHE ccache)
if(KQRT_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_DEPEND=true ${KQRT_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
