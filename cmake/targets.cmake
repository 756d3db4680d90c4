# What the programs read at run time, laid out as it is installed.
set(VELMIX_DATA_DIR ${PROJECT_BINARY_DIR}/share/velmix)
# Whatever makes some of it joins this target: add_dependencies(velmix_data ...).
add_custom_target(velmix_data ALL)

# Sets `out` to the sources in and below the current folder, less the subfolders and files named after it.
# A folder posix/ or unix/ is left out on Windows, and a folder windows/ everywhere else.
function(velmix_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "(^|/)(posix|unix)/")
  else()
    list(FILTER sources EXCLUDE REGEX "(^|/)windows/")
  endif()
  foreach(excluded IN LISTS ARGN)
    list(FILTER sources EXCLUDE REGEX "^${excluded}(/|$)")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# velmix_library(NAME [EXCLUDE paths...] [PUBLIC libraries...] [PRIVATE libraries...])
# Makes the current folder the library velmix_NAME.
function(velmix_library name)
  cmake_parse_arguments(arg "" "" "EXCLUDE;PUBLIC;PRIVATE" ${ARGN})
  velmix_sources(sources ${arg_EXCLUDE})
  add_library(velmix_${name} STATIC ${sources})
  target_include_directories(velmix_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(velmix_${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()

# velmix_test(NAME [LABEL label] [EXCLUDE paths...] [LINK libraries...] [NEEDS targets...])
# Makes the current folder the test program tests/NAME_tests. Its CTest label is NAME unless one is given.
function(velmix_test name)
  cmake_parse_arguments(arg "" "LABEL" "EXCLUDE;LINK;NEEDS" ${ARGN})
  if(NOT arg_LABEL)
    set(arg_LABEL ${name})
  endif()
  velmix_sources(sources ${arg_EXCLUDE})
  add_executable(${name}_tests ${sources})
  set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  # Test bodies take long to optimise and gain nothing from it.
  target_compile_options(${name}_tests PRIVATE -O0)
  target_link_libraries(${name}_tests PRIVATE ${arg_LINK} velmix_test_support GTest::gmock_main)
  if(arg_NEEDS)
    add_dependencies(${name}_tests ${arg_NEEDS})
  endif()
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS ${arg_LABEL} TIMEOUT 600)
endfunction()

# velmix_bench(NAME [LINK libraries...] [NEEDS targets...])
# Makes NAME_bench.cpp a program that `./dev bench` runs.
function(velmix_bench name)
  cmake_parse_arguments(arg "" "" "LINK;NEEDS" ${ARGN})
  add_executable(${name}_bench ${name}_bench.cpp)
  set_target_properties(${name}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  target_link_libraries(${name}_bench PRIVATE ${arg_LINK} velmix_bench_support)
  if(arg_NEEDS)
    add_dependencies(${name}_bench ${arg_NEEDS})
  endif()
endfunction()

add_custom_target(check_layers ALL
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
  COMMENT "Checking that includes go the right way")

# A target that puts files into the packaged data folder has the index wait for it:
#     add_dependencies(packaged_index sample_media)
add_custom_target(packaged_index ALL
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${VELMIX_DATA_DIR}/packaged -P ${PROJECT_SOURCE_DIR}/cmake/packaged_index.cmake
  COMMENT "Indexing the packaged files")
add_dependencies(velmix_data packaged_index)
