# cmake -DBUILD_DIR=... -DOUT=... -DLINTIAN=... -DPACKAGES=a;b -DVERSION=... [-DHARDENED=ON] -P check-packages.cmake
# Builds the Debian packages of BUILD_DIR into OUT with CPack and runs lintian on each. From a build
# with Debian's flags (HARDENED) any tag, pedantic and informational ones too, fails, and each program
# in them must be hardened; from any other build only lintian's errors fail.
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
  # A build without Debian's flags (sanitizers, clang) makes packages nobody ships: only errors count.
  if(HARDENED)
    set(fail_on --pedantic --display-info --fail-on error,warning,info,pedantic)
  else()
    set(fail_on --fail-on error)
  endif()
  execute_process(COMMAND ${LINTIAN} ${fail_on} --tag-display-limit 0 ${deb}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message(STATUS "lintian ${package}_${VERSION}_amd64.deb (status ${result}):\n${output}")
  if(NOT result EQUAL 0)
    list(APPEND faults "${package}: lintian status ${result}")
  endif()

  if(NOT HARDENED)
    continue()
  endif()
  # The program is hardened as Debian builds it: bound at start with read-only relocations, its
  # stack protected, fortified string functions.
  set(tree ${OUT}/${package})
  execute_process(COMMAND dpkg-deb -x ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB programs LIST_DIRECTORIES false ${tree}/usr/bin/*)
  foreach(program IN LISTS programs)
    if(IS_SYMLINK ${program})
      continue()
    endif()
    get_filename_component(name ${program} NAME)
    execute_process(COMMAND readelf --wide --dynamic --program-headers --dyn-syms ${program}
                    OUTPUT_VARIABLE elf COMMAND_ERROR_IS_FATAL ANY)
    foreach(mark "BIND_NOW|FLAGS_1.*NOW" "GNU_RELRO" "__stack_chk_fail" "__[a-z]+_chk@")
      if(NOT elf MATCHES "${mark}")
        list(APPEND faults "${package}: ${name} is not hardened (no ${mark} in its ELF headers)")
      endif()
    endforeach()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${OUT})
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
