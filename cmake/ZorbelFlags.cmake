# Compiler flags of the whole build: warnings, warnings as errors, sanitizers and the fuzz
# instrumentation. Included once from the top CMakeLists.txt, before any target is declared, so
# every library and program of the tree gets the same flags.

add_compile_options(-Wall -Wextra)

# Off for users' builds (a newer compiler may warn about code that is fine); ./check turns it on.
option(ZORBEL_WERROR "Treat compiler warnings as errors" OFF)
if(ZORBEL_WERROR)
  set(CMAKE_COMPILE_WARNING_AS_ERROR ON)
endif()

# Debian's hardening (stack protector, fortified string functions, read-only relocations bound at
# start): the flags dpkg-buildflags gives a package build with hardening=+all, so the packages
# built from this tree are hardened as Debian's own. Off for the sanitizer and fuzz builds, whose
# instrumentation the fortified functions would hide.
option(ZORBEL_DEB_BUILDFLAGS "Compile and link with Debian's hardening flags (dpkg-buildflags)" OFF)
if(ZORBEL_DEB_BUILDFLAGS)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${DPKG_BUILDFLAGS} --get ${kind}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE flags
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
endif()

# AddressSanitizer and UndefinedBehaviorSanitizer for everything built here; any report stops the
# program, so a test that trips one fails.
option(ZORBEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ZORBEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build: every library is compiled with libFuzzer's coverage and the sanitizers, so the
# fuzz targets see into the engine, the headless backend and the programs' logic they drive.
# Only the fuzz targets link libFuzzer itself (zorbel_add_fuzzer); other programs of this build
# get the sanitizer runtimes, which also take the coverage calls.
option(ZORBEL_FUZZ "Instrument everything for libFuzzer and build the fuzz targets (clang only)" OFF)
set(ZORBEL_BUILD_FUZZERS OFF)
if(ZORBEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZORBEL_FUZZ needs clang: libFuzzer comes with it (CMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
  set(ZORBEL_BUILD_FUZZERS ON)
endif()

# A libFuzzer target: zorbel_add_fuzzer(NAME SOURCES file... LIBRARIES target...). The libraries
# are the product's own targets, instrumented like everything else in this build.
function(zorbel_add_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
