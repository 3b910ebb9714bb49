# One ctest test per GoogleTest suite of a test program, found when ctest runs (as GoogleTest's own
# PRE_TEST discovery does). A process per suite, not per case: the sanitized start-up of a widget
# program costs more than most of its cases, and a suite still runs beside the others.
set(ZNR_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GTestSuitesAdd.cmake)

function(znr_discover_suites target)
  cmake_parse_arguments(D "" "" "ENVIRONMENT" ${ARGN})
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  file(GENERATE OUTPUT ${base}_suites_include.cmake CONTENT
"set(program \"$<TARGET_FILE:${target}>\")
set(list_file \"${base}_suites.cmake\")
if(NOT EXISTS \"\${list_file}\" OR \"\${program}\" IS_NEWER_THAN \"\${list_file}\")
  include(\"${ZNR_GTEST_SUITES_SCRIPT}\")
  znr_write_suite_tests(\"\${program}\" \"\${list_file}\" \"${D_ENVIRONMENT}\")
endif()
include(\"\${list_file}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_suites_include.cmake)
endfunction()
