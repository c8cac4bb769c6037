# One helper per kind of target. Each refuses arguments it does not know, so a typo in a
# CMakeLists.txt fails the configure step instead of being silently ignored.

set(VARNOBC_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

function(_varnobc_reject_unknown fn)
  if(ARGN)
    message(FATAL_ERROR "${fn}: unknown arguments: ${ARGN}")
  endif()
endfunction()

# varnobc_library(NAME <name> SOURCES <files...> [DEPENDS <targets...>])
function(varnobc_library)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "NAME" "SOURCES;DEPENDS")
  _varnobc_reject_unknown(varnobc_library ${ARG_UNPARSED_ARGUMENTS})
  if(NOT ARG_NAME OR NOT ARG_SOURCES)
    message(FATAL_ERROR "varnobc_library: NAME and SOURCES are required")
  endif()
  add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${ARG_NAME} PRIVATE ${VARNOBC_WARNINGS})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPENDS})
endfunction()

# varnobc_test(NAME <name> SOURCES <files...> [DEPENDS <targets...>] [LABELS <tier...>] [TIMEOUT <seconds>])
# Tiers: unit (fast, default), procedure (whole procedures through the test driver), golden (report pages).
# TIMEOUT fails each test of the executable that runs longer, for tests whose fault would be a hang.
function(varnobc_test)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "NAME;TIMEOUT" "SOURCES;DEPENDS;LABELS")
  _varnobc_reject_unknown(varnobc_test ${ARG_UNPARSED_ARGUMENTS})
  if(NOT ARG_NAME OR NOT ARG_SOURCES)
    message(FATAL_ERROR "varnobc_test: NAME and SOURCES are required")
  endif()
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_compile_options(${ARG_NAME} PRIVATE ${VARNOBC_WARNINGS})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(timeout)
  if(ARG_TIMEOUT)
    set(timeout TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${timeout})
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
