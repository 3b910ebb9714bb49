# Runs when ctest starts: lists the suites of a GoogleTest program and writes one add_test per suite.
function(znr_write_suite_tests program list_file environment timeout)
  execute_process(COMMAND "${program}" --gtest_list_tests
    OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} --gtest_list_tests failed (${result}):\n${errors}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(content "")
  foreach(line IN LISTS lines)
    # A suite's line starts in column one and ends with its dot, before any "# TypeParam" note.
    if(line MATCHES "^([^ #][^ ]*)\\.")
      set(suite ${CMAKE_MATCH_1})
      string(APPEND content "add_test([=[${suite}]=] [==[${program}]==] [=[--gtest_filter=${suite}.*]=])\n")
      string(APPEND content "set_tests_properties([=[${suite}]=] PROPERTIES ENVIRONMENT [=[${environment}]=] TIMEOUT ${timeout})\n")
    endif()
  endforeach()
  file(WRITE "${list_file}" "${content}")
endfunction()
