# Command-line tests of the built programs that need nothing but CMake (no
# display, no test libraries): they run on every configure, so that `ctest`,
# and a packager's dh_auto_test, always has something true to check.
#
#   tesk_command_line_test(NAME <name> PROGRAM <target> [ARGS <arg>...]
#                          STATUS <code> STDOUT <regex> STDERR <regex>)
#
# runs the program with no display (DISPLAY and WAYLAND_DISPLAY unset) and
# passes when its exit status is <code> and both outputs match. As a script:
#   cmake -DPROGRAM=... -DARGS=a;b -DSTATUS=0 -DSTDOUT=re -DSTDERR=re -P this file

function(tesk_command_line_test)
  cmake_parse_arguments(PARSE_ARGV 0 test "" "NAME;PROGRAM;STATUS;STDOUT;STDERR" "ARGS")
  # A list in a -D value: ; would split the command line, so | joins it.
  list(JOIN test_ARGS "|" args)
  add_test(NAME ${test_NAME}
           COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=$<TARGET_FILE:${test_PROGRAM}>" "-DARGS=${args}"
                   "-DSTATUS=${test_STATUS}" "-DSTDOUT=${test_STDOUT}" "-DSTDERR=${test_STDERR}"
                   -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
  set_tests_properties(${test_NAME} PROPERTIES TIMEOUT 60)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  string(REPLACE "|" ";" args "${ARGS}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY "${PROGRAM}" ${args}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  set(wrong)
  if(NOT status STREQUAL STATUS)
    list(APPEND wrong "exit status ${status}, wants ${STATUS}")
  endif()
  if(NOT out MATCHES "${STDOUT}")
    list(APPEND wrong "standard output does not match ${STDOUT}")
  endif()
  if(NOT err MATCHES "${STDERR}")
    list(APPEND wrong "standard error does not match ${STDERR}")
  endif()
  if(wrong)
    list(JOIN wrong "\n  " why)
    message(FATAL_ERROR "${PROGRAM} ${args}:\n  ${why}\n"
                        "--- standard output:\n${out}--- standard error:\n${err}")
  endif()
endif()
