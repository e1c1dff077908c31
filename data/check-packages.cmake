# cmake -DBUILD_DIR=... -DOUT=... -DLINTIAN=... -DPACKAGES=a;b -DVERSION=... -P check-packages.cmake
# Builds the Debian packages of BUILD_DIR into OUT with CPack and runs lintian on each: any error
# fails; warnings and notes are shown.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed (${result}):\n${output}")
endif()
set(faults)
foreach(package IN LISTS PACKAGES)
  set(deb ${OUT}/${package}_${VERSION}_amd64.deb)
  if(NOT EXISTS ${deb})
    list(APPEND faults "${package}: no ${deb}")
    continue()
  endif()
  execute_process(COMMAND ${LINTIAN} --fail-on error --tag-display-limit 0 ${deb}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message(STATUS "lintian ${package}_${VERSION}_amd64.deb (status ${result}):\n${output}")
  if(NOT result EQUAL 0)
    list(APPEND faults "${package}: lintian status ${result}")
  endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
