# Checks that every tracked C++ source (git ls-files '*.cpp' '*.h') is as
# clang-format 14 formats it with the repository's .clang-format; fails, with
# the formatter's report, on the first difference, and fails as well when
# clang-format 14 or the git checkout is missing, so that the check can never
# pass without having looked.
#   cmake -DSOURCE_DIR=... -DCLANG_FORMAT=... -DGIT=... -P format_check.cmake
foreach(var SOURCE_DIR CLANG_FORMAT GIT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} not given")
  endif()
endforeach()

if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format 14 not found: install the Debian package clang-format-14 "
                      "(scripts/test does) and configure again")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --version
  RESULT_VARIABLE rc OUTPUT_VARIABLE version ERROR_VARIABLE version)
# Other versions lay out some constructs differently; the tree is formatted by 14.
if(NOT rc EQUAL 0 OR NOT version MATCHES "clang-format version 14\\.")
  message(FATAL_ERROR "${CLANG_FORMAT} is not clang-format 14: ${version}")
endif()

if(NOT GIT)
  message(FATAL_ERROR "git not found: the sources checked are the tracked ones")
endif()
execute_process(COMMAND ${GIT} ls-files -- "*.cpp" "*.h"
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE listing ERROR_VARIABLE error)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "git ls-files failed in ${SOURCE_DIR} (not a git checkout?): ${error}")
endif()
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" files "${listing}")
if(NOT files)
  message(FATAL_ERROR "git ls-files found no C++ sources in ${SOURCE_DIR}")
endif()

execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror --style=file ${files}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "sources not formatted (run clang-format -i on them):\n${out}")
endif()
list(LENGTH files count)
message(STATUS "${count} sources formatted")
