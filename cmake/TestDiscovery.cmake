# kqrt_discover_tests(TARGET GROUPING suites|case [LAUNCHER command...] [PROPERTIES name value ...])
# Gives ctest the cases of a GoogleTest program, listed when ctest starts
# (cmake/ListTests.cmake), so a rebuilt program's new cases are never missed.
set(KQRT_LIST_TESTS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ListTests.cmake)

function(kqrt_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 discover "" "GROUPING" "LAUNCHER;PROPERTIES")
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake)
  # ctest reads this file with the oldest policies; the explicit scope keeps the
  # list script's policy settings from leaking into ctest's own files, which
  # would otherwise warn once per program on every run.
  file(GENERATE OUTPUT ${include_file} CONTENT
"cmake_policy(PUSH)
cmake_policy(SET CMP0011 NEW)
set(PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(LIST_FILE [==[${list_file}]==])
set(GROUPING [==[${discover_GROUPING}]==])
set(LAUNCHER [==[${discover_LAUNCHER}]==])
set(PROPERTIES [==[${discover_PROPERTIES}]==])
if(NOT EXISTS \"\${LIST_FILE}\" OR \"\${PROGRAM}\" IS_NEWER_THAN \"\${LIST_FILE}\"
   OR \"\${CMAKE_CURRENT_LIST_FILE}\" IS_NEWER_THAN \"\${LIST_FILE}\")
  include([==[${KQRT_LIST_TESTS_SCRIPT}]==])
  kqrt_write_test_list()
endif()
include(\"\${LIST_FILE}\")
cmake_policy(POP)
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
