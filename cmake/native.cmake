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
# The sample brand as the Windows resource compiler makes it from a resource script: the reference
# the brand tool's own brand.res is held to.
set(REFERENCE_DIR ${CMAKE_SOURCE_DIR}/tests/unit/brand/resources/reference)
set(REFERENCE_RES ${CMAKE_BINARY_DIR}/reference_brand.res)
find_program(BRAND_WINDRES x86_64-w64-mingw32-windres)
if(BRAND_WINDRES)
  add_custom_command(
    OUTPUT ${REFERENCE_RES}
    COMMAND ${BRAND_WINDRES} -c 65001 -l 0x411 -I ${REFERENCE_DIR} -I ${BRAND_OUT}
            -I ${CMAKE_SOURCE_DIR}/res -I ${LAUNCHER_GENERATED_DIR}
            -i ${REFERENCE_DIR}/brand.rc -O res -o ${REFERENCE_RES}
    DEPENDS ${REFERENCE_DIR}/brand.rc ${REFERENCE_DIR}/brand.h ${BRAND_OUT}/brand.json
            ${CMAKE_SOURCE_DIR}/res/resource.h ${CMAKE_SOURCE_DIR}/res/launcher.manifest
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/res
    VERBATIM)
  add_custom_target(reference_res ALL DEPENDS ${REFERENCE_RES})
  add_dependencies(reference_res brand)
  add_dependencies(unit_tests reference_res)
endif()
target_compile_definitions(unit_tests PRIVATE SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                           BRAND_OUT_DIR="${BRAND_OUT}" REFERENCE_RES="${REFERENCE_RES}"
                           REFERENCE_DIR="${REFERENCE_DIR}")
target_link_libraries(unit_tests PRIVATE launcher_core brand_command brand_studio GTest::gtest GTest::gtest_main)
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60)

# The studio's own work after a change, natively (scripts/benchmark-brand.sh).
add_executable(look_speed tests/bench/look_speed.cpp)
target_link_libraries(look_speed PRIVATE brand_studio)

if(EXISTS ${CMAKE_SOURCE_DIR}/cmake/checker.cmake)
  include(${CMAKE_SOURCE_DIR}/cmake/checker.cmake)
endif()
