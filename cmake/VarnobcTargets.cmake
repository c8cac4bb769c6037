# One helper per kind of target. Each refuses arguments it does not know, so a typo in a
# CMakeLists.txt fails the configure step instead of being silently ignored.

# Warnings are errors (VARNOBC_WARNINGS_AS_ERRORS=OFF turns them back into warnings, for another compiler).
option(VARNOBC_WARNINGS_AS_ERRORS "Fail the build on a compiler warning" ON)
set(VARNOBC_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(VARNOBC_WARNINGS_AS_ERRORS)
  list(APPEND VARNOBC_WARNINGS -Werror)
endif()

function(_varnobc_reject_unknown fn)
  if(ARGN)
    message(FATAL_ERROR "${fn}: unknown arguments: ${ARGN}")
  endif()
endfunction()

# varnobc_library(SOURCES <files...> [DEPENDS <targets...>])
# One folder, one library: its name is the folder's path below the project with '/' turned into '_'
# (runtime/storage/sqlite is runtime_storage_sqlite). The folders are added lowest layer first, and each library
# is written to the layer map (build/layer_map.tsv) in that order, with its folder and what it links; the layer
# check (scripts/check-layers) reads it.
function(varnobc_library)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "" "SOURCES;DEPENDS")
  _varnobc_reject_unknown(varnobc_library ${ARG_UNPARSED_ARGUMENTS})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "varnobc_library: SOURCES is required")
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name "${folder}")
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${VARNOBC_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  string(REPLACE ";" " " links "${ARG_DEPENDS}")
  set_property(GLOBAL APPEND PROPERTY VARNOBC_LAYER_MAP "${name}\t${folder}\t${links}\n")
endfunction()

# Writes the layer map the libraries recorded, lowest first. Called once, after the last library.
function(varnobc_write_layer_map)
  get_property(lines GLOBAL PROPERTY VARNOBC_LAYER_MAP)
  string(REPLACE ";" "" lines "${lines}")
  file(WRITE ${PROJECT_BINARY_DIR}/layer_map.tsv "${lines}")
endfunction()

# GoogleTest's and GoogleMock's headers cost about three seconds a test file: they are compiled once, into the
# precompiled header of this target, and every test reuses it (VARNOBC_TEST_PCH=OFF compiles them in each file).
option(VARNOBC_TEST_PCH "Share one precompiled header of GoogleTest and GoogleMock among the tests" ON)
function(_varnobc_test_pch target)
  if(NOT VARNOBC_TEST_PCH)
    return()
  endif()
  if(NOT TARGET varnobc_test_pch)
    file(WRITE ${PROJECT_BINARY_DIR}/varnobc_test_pch.cpp "// The precompiled test headers' own object.\n")
    add_library(varnobc_test_pch STATIC ${PROJECT_BINARY_DIR}/varnobc_test_pch.cpp)
    target_compile_options(varnobc_test_pch PRIVATE ${VARNOBC_WARNINGS})
    target_link_libraries(varnobc_test_pch PRIVATE GTest::gtest GTest::gmock)
    target_precompile_headers(varnobc_test_pch PRIVATE <gmock/gmock.h> <gtest/gtest.h> <string> <vector>)
  endif()
  # A precompiled header serves only files compiled as it was, and Qt asks -fPIC of the tests that link it: every
  # test is compiled so (after the executable's own -fPIE, which it overrides).
  set_target_properties(varnobc_test_pch PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${target} PRIVATE -fPIC)
  target_precompile_headers(${target} REUSE_FROM varnobc_test_pch)
  # Inlined from a precompiled header, libstdc++'s code loses its system-header mark under GCC 12, which then
  # reports that compiler's known false positives there: on `std::string(a) + "b"`, and on the std::function
  # inside <regex> in the sanitizer builds (the same files compile clean without the header). Those checks stay
  # on everywhere else.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow
      -Wno-stringop-overread -Wno-maybe-uninitialized)
  endif()
endfunction()

# varnobc_test(NAME <name> SOURCES <files...> [DEPENDS <targets...>] [LABELS <tier...>] [TIMEOUT <seconds>]
#              [RUNS_PROGRAM] [ALSO_ON_POSTGRES])
# Tiers: unit (fast, default), procedure (whole procedures through the test driver), golden (report pages),
# postgres (what runs on the tests' PostgreSQL server only).
# TIMEOUT fails each test of the executable that runs longer, for tests whose fault would be a hang.
# RUNS_PROGRAM: the test starts the real varnobc, built before it, at the path VARNOBC_BINARY.
# LABELS takes one tier for the tests of a program: the discovered tests lose all but the first of several.
# ALSO_ON_POSTGRES: the executable runs once more, whole, as the test <name>.postgres (label postgres), with
# VARNOBC_TEST_STORE=postgres: the storage tests' stores are then databases of a throw-away PostgreSQL server.
# Every test links the runtime's test doubles (runtime_testing) and sees the project's root as an include folder.
function(varnobc_test)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "RUNS_PROGRAM;ALSO_ON_POSTGRES" "NAME;TIMEOUT" "SOURCES;DEPENDS;LABELS")
  _varnobc_reject_unknown(varnobc_test ${ARG_UNPARSED_ARGUMENTS})
  if(NOT ARG_NAME OR NOT ARG_SOURCES)
    message(FATAL_ERROR "varnobc_test: NAME and SOURCES are required")
  endif()
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_compile_options(${ARG_NAME} PRIVATE ${VARNOBC_WARNINGS})
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPENDS} runtime_testing GTest::gtest GTest::gmock GTest::gtest_main)
  _varnobc_test_pch(${ARG_NAME})
  if(ARG_RUNS_PROGRAM)
    target_compile_definitions(${ARG_NAME} PRIVATE VARNOBC_BINARY="$<TARGET_FILE:varnobc>")
    add_dependencies(${ARG_NAME} varnobc)
  endif()
  set(timeout)
  if(ARG_TIMEOUT)
    set(timeout TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${timeout})
  # The same tests once more on the PostgreSQL driver: the whole program in one test, so that its throw-away
  # server (tests/support/pg_cluster.h) starts once for all of them.
  if(ARG_ALSO_ON_POSTGRES)
    add_test(NAME ${ARG_NAME}.postgres COMMAND ${ARG_NAME})
    set_tests_properties(${ARG_NAME}.postgres PROPERTIES
      LABELS "${ARG_LABELS};postgres" ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VARNOBC_TEST_STORE=postgres" ${timeout})
  endif()
endfunction()

# varnobc_benchmark(NAME <name> SOURCES <files...> [DEPENDS <targets...>])
function(varnobc_benchmark)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "NAME" "SOURCES;DEPENDS")
  _varnobc_reject_unknown(varnobc_benchmark ${ARG_UNPARSED_ARGUMENTS})
  if(NOT ARG_NAME OR NOT ARG_SOURCES)
    message(FATAL_ERROR "varnobc_benchmark: NAME and SOURCES are required")
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_compile_options(${ARG_NAME} PRIVATE ${VARNOBC_WARNINGS})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
endfunction()
