# Runs one golden script through its runner and compares the output with the expected file.
# Variables: RUNNER, SCRIPT, EXPECTED, ACTUAL (where the output is kept for inspection); with
# UPDATE=ON the output is written over EXPECTED instead (the target golden-update).
# A script whose first line reads "# status N" must end with exit status N (default 0).
cmake_policy(VERSION 3.25)
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
set(expected_status 0)
if(first_line MATCHES "^# status ([0-9]+)")
  set(expected_status ${CMAKE_MATCH_1})
endif()
execute_process(
  COMMAND ${RUNNER}
  INPUT_FILE ${SCRIPT}
  OUTPUT_FILE ${ACTUAL}
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status STREQUAL expected_status)
  message(FATAL_ERROR "runner ended with status ${status}, expected ${expected_status}: ${errors}")
endif()
if(UPDATE)
  configure_file(${ACTUAL} ${EXPECTED} COPYONLY)
  return()
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E compare_files ${ACTUAL} ${EXPECTED}
  RESULT_VARIABLE differs)
if(NOT differs)
  return()
endif()

# The first line that differs, by number, as the runner wrote it and as expected. Strings, not
# lists: the JSON lines hold semicolons.
file(READ ${ACTUAL} actual_rest)
file(READ ${EXPECTED} expected_rest)
set(line 1)
while(TRUE)
  string(FIND "${actual_rest}" "\n" actual_end)
  string(FIND "${expected_rest}" "\n" expected_end)
  string(SUBSTRING "${actual_rest}" 0 ${actual_end} actual_line)
  string(SUBSTRING "${expected_rest}" 0 ${expected_end} expected_line)
  if(actual_end EQUAL -1 AND actual_rest STREQUAL "")
    set(actual_line "(end of output)")
  endif()
  if(expected_end EQUAL -1 AND expected_rest STREQUAL "")
    set(expected_line "(end of file)")
  endif()
  if(NOT actual_line STREQUAL expected_line OR actual_end EQUAL -1 OR expected_end EQUAL -1)
    break()
  endif()
  math(EXPR actual_end "${actual_end} + 1")
  math(EXPR expected_end "${expected_end} + 1")
  string(SUBSTRING "${actual_rest}" ${actual_end} -1 actual_rest)
  string(SUBSTRING "${expected_rest}" ${expected_end} -1 expected_rest)
  math(EXPR line "${line} + 1")
endwhile()
if(actual_line STREQUAL expected_line)
  string(APPEND actual_line " (the line feed after it differs)")
endif()
message(FATAL_ERROR "line ${line} differs: output of ${SCRIPT} against ${EXPECTED}\n"
  "--- got:\n${actual_line}\n--- expected:\n${expected_line}\n"
  "(whole output in ${ACTUAL}; the target golden-update rewrites the expected files)")
