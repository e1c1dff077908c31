# cmake -DBUILD_DIR=... -DPREFIX=... -DIDS=a;b -DICON_SIZES=16;32... -DLANGUAGES=de;fr -DSOURCE_DIR=data
#       [-DAPPSTREAMCLI=...] -P check-install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(expected share/zorbel/help/zorbel.html share/zorbel/help/pulvo.html
             share/man/man1/zorbel.1.gz share/man/man1/zuk.1.gz
             share/man/man1/quorvel.1.gz share/man/man1/strideon.1.gz
             share/doc/quorvel/copyright share/doc/strideon/copyright
             share/doc/quorvel/changelog.gz share/doc/strideon/changelog.gz
             bin/quorvel bin/strideon)
foreach(id IN LISTS IDS)
  list(APPEND expected
       share/applications/${id}.desktop
       share/metainfo/${id}.metainfo.xml
       share/icons/hicolor/scalable/apps/${id}.svg)
  foreach(size IN LISTS ICON_SIZES)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${id}.png)
  endforeach()
endforeach()
# The catalogues of each language, and the help and manual pages translated so far.
foreach(lang IN LISTS LANGUAGES)
  list(APPEND expected share/locale/${lang}/LC_MESSAGES/quorvel.mo share/locale/${lang}/LC_MESSAGES/strideon.mo)
endforeach()
file(GLOB translated_help RELATIVE ${SOURCE_DIR}/help ${SOURCE_DIR}/help/*.*.html)
foreach(page IN LISTS translated_help)
  list(APPEND expected share/zorbel/help/${page})
endforeach()
file(GLOB translated_man RELATIVE ${SOURCE_DIR}/man ${SOURCE_DIR}/man/*.*.1.in)
set(man_languages)
foreach(page IN LISTS translated_man)
  string(REGEX MATCH "^([^.]+)\\.([^.]+)\\.1\\.in$" _ ${page})
  list(APPEND expected share/man/${CMAKE_MATCH_2}/man1/${CMAKE_MATCH_1}.1.gz)
  list(APPEND man_languages ${CMAKE_MATCH_2}:${CMAKE_MATCH_1})
endforeach()
# The programs, once their folders build them.
foreach(program zorbel zuk)
  if(EXISTS ${BUILD_DIR}/bin/${program})
    list(APPEND expected bin/${program})
  endif()
endforeach()

set(missing)
foreach(path IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${path})
    list(APPEND missing ${path})
  endif()
endforeach()
if(missing)
  file(REMOVE_RECURSE ${PREFIX})
  message(FATAL_ERROR "not installed: ${missing}")
endif()

# Each manual page is found under its command's name and under its package's.
find_program(MAN man)
if(MAN)
  foreach(pair zorbel:zorbel quorvel:zorbel zuk:zuk strideon:zuk)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 name)
    list(GET pair 1 page)
    execute_process(COMMAND ${MAN} -M ${PREFIX}/share/man -w ${name}
                    RESULT_VARIABLE result OUTPUT_VARIABLE found ERROR_VARIABLE found)
    string(STRIP "${found}" found)
    if(NOT result EQUAL 0 OR NOT found MATCHES "/${page}\\.1\\.gz$")
      file(REMOVE_RECURSE ${PREFIX})
      message(FATAL_ERROR "man ${name} does not find the page ${page}.1: ${found}")
    endif()
  endforeach()
endif()

# A translated page is the one man shows in its language.
if(MAN)
  foreach(pair IN LISTS man_languages)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 lang)
    list(GET pair 1 page)
    # man looks in a folder's language subfolders when MANPATH names it, not after -M.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env MANPATH=${PREFIX}/share/man ${MAN} -L ${lang} -w ${page}
                    RESULT_VARIABLE result OUTPUT_VARIABLE found ERROR_VARIABLE found)
    string(STRIP "${found}" found)
    if(NOT result EQUAL 0 OR NOT found MATCHES "/${lang}/man1/${page}\\.1\\.gz$")
      file(REMOVE_RECURSE ${PREFIX})
      message(FATAL_ERROR "man -L ${lang} ${page} does not find the ${lang} page: ${found}")
    endif()
  endforeach()
endif()

# The installed tree as a software centre reads it: metadata, desktop entries and icons together.
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${PREFIX}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    file(REMOVE_RECURSE ${PREFIX})
    message(FATAL_ERROR "appstreamcli validate-tree failed:\n${output}")
  endif()
endif()
file(REMOVE_RECURSE ${PREFIX})
