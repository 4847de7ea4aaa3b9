# Shared build rules: warnings, sanitizers and the per-folder library and test helpers.

set(RUBBLE_SOURCE_ROOT ${CMAKE_SOURCE_DIR})

# Nothing in the programs names the source tree: a program of this build finds the assets
# through this file in the build folder (platform/AssetFolder.h); an install finds its own.
file(WRITE ${CMAKE_BINARY_DIR}/rubble-assets-path "${RUBBLE_SOURCE_ROOT}/assets\n")

if(RUBBLE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # GCC 12 miscompiles calls through a pointer to member function under two of the checks,
  # so code that is right fails in this build only:
  #  - vptr (with AddressSanitizer on too): in a class with more than one base the call
  #    reaches the wrong object (the orbit camera's table tests);
  #  - bounds: `(object.*table[i].method)()` evaluates the index as garbage at -O0 and -O1
  #    (the camera's key table).
  # Both checks are left out; every other check stays, and AddressSanitizer still catches
  # reads and writes past an array.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fno-sanitize=vptr,bounds)
  endif()
endif()

# Sanitizer builds: the system graphics libraries' exit-time allocations are kept out of the
# leak check of `target` (cmake/sanitizer/LeakSuppressions.cpp). Nothing in other builds.
function(rubble_leak_suppressions target)
  if(RUBBLE_SANITIZE)
    target_sources(${target} PRIVATE ${RUBBLE_SOURCE_ROOT}/cmake/sanitizer/LeakSuppressions.cpp)
    target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
  endif()
endfunction()

function(rubble_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Runs every subfolder of the current directory that has its own CMakeLists.txt.
function(rubble_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# rubble_library(<target> SOURCES_DIRS <dir>... [DEPS <lib>...])
# A static library of every .cpp in the given folders, with src/ as include root.
function(rubble_library target)
  cmake_parse_arguments(ARG "" "" "SOURCE_DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_SOURCE_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${RUBBLE_SOURCE_ROOT}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  rubble_warnings(${target})
endfunction()

# The main() of every test program, with the listener that fails a test on an error it did
# not expect (tests/support/UnexpectedErrors.h). Made once, by the first rubble_test.
function(rubble_test_main)
  if(TARGET rubble_test_main)
    return()
  endif()
  add_library(rubble_test_main STATIC ${RUBBLE_SOURCE_ROOT}/tests/support/TestMain.cpp
                                      ${RUBBLE_SOURCE_ROOT}/tests/support/UnexpectedErrors.cpp)
  target_include_directories(rubble_test_main PRIVATE ${RUBBLE_SOURCE_ROOT}/src ${RUBBLE_SOURCE_ROOT}/tests)
  target_link_libraries(rubble_test_main PUBLIC GTest::gtest PRIVATE rubble_engine)
  rubble_warnings(rubble_test_main)
endfunction()

# rubble_test(<target> SOURCE_DIRS <dir>... [DEPS <lib>...])
# A GoogleTest executable of every .cpp in the given folders, registered with CTest.
function(rubble_test target)
  cmake_parse_arguments(ARG "" "" "SOURCE_DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_SOURCE_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  if(NOT sources)
    message(STATUS "${target}: no test sources yet, skipped")
    return()
  endif()
  rubble_test_main()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${RUBBLE_SOURCE_ROOT}/src ${RUBBLE_SOURCE_ROOT}/tests)
  # Tests may read the source tree's files directly; the programs find them at run time.
  target_compile_definitions(${target} PRIVATE RUBBLE_SOURCE_DIR="${RUBBLE_SOURCE_ROOT}")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} rubble_test_main GTest::gtest GTest::gmock)
  rubble_warnings(${target})
  rubble_leak_suppressions(${target})
  gtest_discover_tests(${target} WORKING_DIRECTORY ${RUBBLE_SOURCE_ROOT} DISCOVERY_TIMEOUT 60)
endfunction()
