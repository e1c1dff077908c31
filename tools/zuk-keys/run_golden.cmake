# Runs RUNNER with SCRIPT on standard input and compares its output with EXPECTED and its
# exit status with STATUS.
execute_process(
  COMMAND ${RUNNER}
  INPUT_FILE ${SCRIPT}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${errors}")
endif()
if(NOT output STREQUAL expected)
  string(REPLACE "\n" "\n  " shown "${output}")
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n  ${shown}")
endif()
