# Configures the project with the tests off while GoogleTest, Google Benchmark
# and Qt Test cannot be found, as on a machine that has only what the program
# needs: the configure must succeed and leave the tests and benchmarks out.
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DGENERATOR=... -P program_alone.cmake
foreach(var SOURCE_DIR BINARY_DIR GENERATOR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} not given")
  endif()
endforeach()

file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G ${GENERATOR}
    -DBUILD_TESTING=OFF
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configure with BUILD_TESTING=OFF failed (${rc}):\n${out}")
endif()
if(NOT EXISTS ${BINARY_DIR}/shell)
  message(FATAL_ERROR "the program's folders were not configured:\n${out}")
endif()
foreach(dir tests bench)
  if(EXISTS ${BINARY_DIR}/${dir})
    message(FATAL_ERROR "${dir}/ was configured although the tests are off")
  endif()
endforeach()
file(REMOVE_RECURSE ${BINARY_DIR})
