# The language settings and the warnings that the program's build and the fuzz
# project share; each includes this file right after its project().

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()

# Our own targets call this; system headers stay out of the warning set. The
# build is free of warnings: where the environment variable CI is set (and not
# empty) when the tree is configured, a warning fails the build; a build by
# hand only reports it.
if(NOT "$ENV{CI}" STREQUAL "")
  set(VOLTARA_WARNINGS_AS_ERRORS ON)
else()
  set(VOLTARA_WARNINGS_AS_ERRORS OFF)
endif()
function(voltara_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(VOLTARA_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
