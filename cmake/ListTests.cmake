# Run by ctest before the tests (through kqrt_discover_tests): asks a GoogleTest
# program for its cases and writes into LIST_FILE one ctest entry per run of a
# few test suites, or per case. Under the emulator a process costs more to
# start (a second and a half with the sanitizers) than most suites take to run,
# so a few suites share one; gtest still names each failing case in the
# entry's output, and the entry's name is its filter, so `ctest -R Suite`
# still finds a suite.
#
# PROGRAM      the test program
# LIST_FILE    the ctest script to write
# GROUPING     "suites" or "case"
# LAUNCHER     a command that the entries run the program through
# PROPERTIES   the entries' ctest properties, as a list of name;value pairs

# ctest reads this with its own old policies: a quoted word in if() must not
# name a variable (a program's list of suites is one).
cmake_policy(SET CMP0054 NEW)

function(kqrt_quote_for_ctest out value)
  string(REPLACE "]==]" "" value "${value}")
  set(${out} "[==[${value}]==]" PARENT_SCOPE)
endfunction()

function(kqrt_list_test_names program out_suites out_cases)
  execute_process(COMMAND "${program}" --gtest_list_tests
                  OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 300)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} --gtest_list_tests failed (${status}):\n${listing}")
  endif()
  string(REPLACE ";" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  set(cases)
  set(suite "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*$" "" line "${line}")
    if(line MATCHES "^  +([^ ]+)$")
      list(APPEND cases "${suite}.${CMAKE_MATCH_1}")
    elseif(line MATCHES "^([^ ]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
    endif()
  endforeach()
  set(${out_suites} "${suites}" PARENT_SCOPE)
  set(${out_cases} "${cases}" PARENT_SCOPE)
endfunction()

# kqrt_group_suites(OUT SUITES SIZE): filters of SIZE suites each, in the
# program's order.
function(kqrt_group_suites out suites size)
  set(groups)
  set(group "")
  set(count 0)
  foreach(suite IN LISTS suites)
    if(count EQUAL size)
      list(APPEND groups "${group}")
      set(group "")
      set(count 0)
    endif()
    if(count GREATER 0)
      string(APPEND group ":")
    endif()
    string(APPEND group "${suite}.*")
    math(EXPR count "${count} + 1")
  endforeach()
  if(count GREATER 0)
    list(APPEND groups "${group}")
  endif()
  set(${out} "${groups}" PARENT_SCOPE)
endfunction()

function(kqrt_write_test_list)
  kqrt_list_test_names("${PROGRAM}" suites cases)
  if(GROUPING STREQUAL "suites")
    kqrt_group_suites(entries "${suites}" 6)
  else()
    set(entries "${cases}")
  endif()
  set(properties "")
  foreach(word IN LISTS PROPERTIES)
    kqrt_quote_for_ctest(quoted "${word}")
    string(APPEND properties " ${quoted}")
  endforeach()
  set(launcher "")
  foreach(word IN LISTS LAUNCHER)
    kqrt_quote_for_ctest(quoted "${word}")
    string(APPEND launcher " ${quoted}")
  endforeach()
  # A case that steps aside shows as skipped; a process of suites that holds
  # one also ran cases that passed or failed, so only its exit status counts.
  if(GROUPING STREQUAL "case")
    string(APPEND properties " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
  endif()
  kqrt_quote_for_ctest(program "${PROGRAM}")
  set(script "")
  foreach(entry IN LISTS entries)
    kqrt_quote_for_ctest(name "${entry}")
    kqrt_quote_for_ctest(filter "--gtest_filter=${entry}")
    string(APPEND script "add_test(${name}${launcher} ${program} ${filter})\n"
                         "set_tests_properties(${name} PROPERTIES${properties})\n")
  endforeach()
  file(WRITE "${LIST_FILE}" "${script}")
endfunction()
