# Helpers that turn a source folder into a static library, a test folder into one GoogleTest binary
# (one ctest entry per test) and a bench file into a Google Benchmark binary. Sources are globbed so a
# new file needs no CMake edit.

# breachline_module(NAME DIR [DEPS ...]) — static library from every .cpp under DIR.
function(breachline_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    set(vis PUBLIC)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    set(vis INTERFACE)
  endif()
  target_compile_definitions(${name} ${vis}
    BREACHLINE_ASSET_DIR="${BREACHLINE_ASSET_DIR}" BREACHLINE_DATA_DIR="${BREACHLINE_DATA_DIR}")
endfunction()

# breachline_tests(NAME DIR [DEPS ...]) — one test binary from every .cpp under DIR.
function(breachline_tests name dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "BREACHLINE_TEST=1")
endfunction()
