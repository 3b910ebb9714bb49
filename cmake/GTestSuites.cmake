# One ctest test per GoogleTest suite of a test program, found when ctest runs (as GoogleTest's own
# PRE_TEST discovery does). A process per suite, not per case: the sanitized start-up of a widget
# program costs more than most of its cases, and a suite still runs beside the others.
set(ZNR_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GTestSuitesAdd.cmake)

# How long one ctest entry may run, in seconds: a hang fails naming its test well inside CI's limit, and
# the slowest entry (sanitized, on two loaded cores) stays far below it.
set(ZNR_TEST_TIMEOUT 900)

# Bounds every test added so far in the calling directory.
function(znr_bound_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_tests_properties(${tests} PROPERTIES TIMEOUT ${ZNR_TEST_TIMEOUT})
  endif()
endfunction()

function(znr_discover_suites target)
  cmake_parse_arguments(D "" "" "ENVIRONMENT" ${ARGN})
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  file(GENERATE OUTPUT ${base}_suites_include.cmake CONTENT
"set(program \"$<TARGET_FILE:${target}>\")
set(list_file \"${base}_suites.cmake\")
if(NOT EXISTS \"\${list_file}\" OR \"\${program}\" IS_NEWER_THAN \"\${list_file}\"
   OR \"\${CMAKE_CURRENT_LIST_FILE}\" IS_NEWER_THAN \"\${list_file}\")
  include(\"${ZNR_GTEST_SUITES_SCRIPT}\")
  znr_write_suite_tests(\"\${program}\" \"\${list_file}\" \"${D_ENVIRONMENT}\" ${ZNR_TEST_TIMEOUT})
endif()
include(\"\${list_file}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_suites_include.cmake)
endfunction()
