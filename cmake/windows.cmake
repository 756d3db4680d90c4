# What is built for Windows: the engine core, the bridge and the bridge's tests.

# Debian has no Windows build of these two, so they come from its headers and sources.
file(COPY /usr/include/fmt DESTINATION ${PROJECT_BINARY_DIR}/include)
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt INTERFACE ${PROJECT_BINARY_DIR}/include)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
add_subdirectory(/usr/src/googletest googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)

foreach(folder engine platform common bridge tests/support tests/bridge tests/extensions)
  add_subdirectory(${folder})
endforeach()
