# Helpers that turn source folders into a static library, a test folder into one GoogleTest binary
# (one ctest entry per test) and a bench file into a Google Benchmark binary. Sources are globbed so a
# new file needs no CMake edit.
#
# Layering: no target gets the source root as an include folder. Each library publishes its own
# headers through a tree of links under build/include/<target>/ (engine/ui/font.h, game/...), and a
# target sees its own tree plus those of the libraries it links, so an engine module can include
# only its own headers and those of the modules it declares, and nothing in engine/ can include
# game/. tests/layering/ holds the build checks that prove it.

set(BREACHLINE_INCLUDE_TREES ${CMAKE_BINARY_DIR}/include)

# breachline_header_tree(TARGET FOLDER...) — links every header of each FOLDER (not its subfolders)
# into TARGET's tree, at the same path as in the source tree, and makes the tree TARGET's include
# folder. FOLDER is relative to the calling CMakeLists.txt.
function(breachline_header_tree target)
  set(tree ${BREACHLINE_INCLUDE_TREES}/${target})
  file(REMOVE_RECURSE ${tree})  # drops links to headers that have gone
  foreach(dir ${ARGN})
    get_filename_component(abs ${dir} ABSOLUTE)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${abs})
    file(GLOB headers CONFIGURE_DEPENDS ${abs}/*.h)
    file(MAKE_DIRECTORY ${tree}/${rel})
    foreach(h ${headers})
      get_filename_component(hname ${h} NAME)
      file(CREATE_LINK ${h} ${tree}/${rel}/${hname} SYMBOLIC)
    endforeach()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${tree})
  else()
    target_include_directories(${target} PUBLIC ${tree})
  endif()
endfunction()

# breachline_folder_tree(TREE FOLDER) — a tree named TREE that shows the whole of FOLDER (a folder of
# the source root, subfolders included) under its own name; returns the tree's path in TREE_DIR.
function(breachline_folder_tree tree folder)
  set(dir ${BREACHLINE_INCLUDE_TREES}/${tree})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  get_filename_component(name ${folder} NAME)
  file(CREATE_LINK ${folder} ${dir}/${name} SYMBOLIC)
  set(TREE_DIR ${dir} PARENT_SCOPE)
endfunction()

# breachline_module(NAME DIR... [DEPS ...]) — static library from every .cpp of the DIRs (relative
# to the calling CMakeLists.txt), publishing their headers. DEPS are the modules and libraries it
# builds on; their headers are the only other ones it sees.
function(breachline_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  set(srcs "")
  foreach(dir ${M_UNPARSED_ARGUMENTS})
    file(GLOB dir_srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND srcs ${dir_srcs})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  breachline_header_tree(${name} ${M_UNPARSED_ARGUMENTS})
endfunction()

# breachline_tests(NAME DIR [DEPS ...]) — one test binary from every .cpp under DIR. Tests play the
# app's part for the folders: they are told where the source tree keeps assets and data, and
# tests/support/test_assets.cpp hands the asset folder to the engine before any test runs.
function(breachline_tests name dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/support/test_assets.cpp)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    BREACHLINE_ASSET_DIR="${BREACHLINE_ASSET_DIR}" BREACHLINE_DATA_DIR="${BREACHLINE_DATA_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "BREACHLINE_TEST=1")
endfunction()
