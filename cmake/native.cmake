# Native (Linux) build: the platform-free code, its unit tests, the configuration checker and the
# brand tool.
target_sources(launcher_core PRIVATE src/config/lead_byte_cp932.cpp src/config/profile_file.cpp)
include(${CMAKE_SOURCE_DIR}/cmake/brand_tool.cmake)
# A Windows build makes a native launcher-brand of its own to convert its brand with: this tree,
# then, is that program alone (with the checker's library, whose messages it shares).
option(LAUNCHER_HOST_TOOL_ONLY "Build launcher-brand alone, for a Windows build" OFF)
if(LAUNCHER_HOST_TOOL_ONLY)
  include(${CMAKE_SOURCE_DIR}/cmake/checker.cmake)
  return()
endif()

option(LAUNCHER_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(LAUNCHER_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
  target_compile_options(launcher_core PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
endif()

enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB_RECURSE UNIT_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
add_executable(unit_tests ${UNIT_TEST_SOURCES})
target_include_directories(unit_tests PRIVATE src tests/unit)
target_compile_options(unit_tests PRIVATE -Wall -Wextra)
# The artwork tests read the brand as converted for the build, the same bytes the launcher
# carries.
include(${CMAKE_SOURCE_DIR}/cmake/brand.cmake)
brand_convert(launcher-brand)
add_dependencies(unit_tests brand)
target_compile_definitions(unit_tests PRIVATE SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                           BRAND_OUT_DIR="${BRAND_OUT}")
target_link_libraries(unit_tests PRIVATE launcher_core brand_core brand_engine GTest::gtest GTest::gtest_main)
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60)

if(EXISTS ${CMAKE_SOURCE_DIR}/cmake/checker.cmake)
  include(${CMAKE_SOURCE_DIR}/cmake/checker.cmake)
endif()
