# cmake -DGROFF=... -DPAGES=a.1;b.1 -P check-man.cmake
# Formats each manual page as man does, with every warning on; any message is a fault.
foreach(page IN LISTS PAGES)
  execute_process(COMMAND ${GROFF} -ww -z -t -man ${page}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT output STREQUAL "")
    message(FATAL_ERROR "groff on ${page} (status ${result}):\n${output}")
  endif()
endforeach()
