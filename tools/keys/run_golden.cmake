# Runs one golden script through its runner and compares the output with the expected file.
# Variables: RUNNER, SCRIPT, EXPECTED, ACTUAL (where the output is kept for inspection).
# A script whose first line reads "# status N" must end with exit status N (default 0).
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
execute_process(
  COMMAND ${CMAKE_COMMAND} -E compare_files ${ACTUAL} ${EXPECTED}
  RESULT_VARIABLE differs)
if(differs)
  file(READ ${ACTUAL} actual_text)
  file(READ ${EXPECTED} expected_text)
  message(FATAL_ERROR "output of ${SCRIPT} differs from ${EXPECTED}\n--- got:\n${actual_text}--- expected:\n${expected_text}")
endif()
