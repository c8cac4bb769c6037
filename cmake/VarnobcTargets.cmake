# One helper per kind of target. Each refuses arguments it does not know, so a typo in a
# CMakeLists.txt fails the configure step instead of being silently ignored.

set(VARNOBC_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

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
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPENDS} runtime_testing GTest::gtest GTest::gmock GTest::gtest_main)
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
