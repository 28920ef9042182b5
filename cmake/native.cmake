# Native (Linux) build: the platform-free code, its unit tests and the configuration checker.
target_sources(launcher_core PRIVATE src/config/lead_byte_cp932.cpp src/config/profile_file.cpp)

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
# carries; brand.res too when the Windows resource compiler is there.
include(${CMAKE_SOURCE_DIR}/cmake/brand.cmake)
find_program(BRAND_WINDRES x86_64-w64-mingw32-windres)
brand_convert("${BRAND_WINDRES}")
add_dependencies(unit_tests brand)
target_compile_definitions(unit_tests PRIVATE SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                           BRAND_OUT_DIR="${BRAND_OUT}")
target_link_libraries(unit_tests PRIVATE launcher_core brand_core brand_engine GTest::gtest GTest::gtest_main)
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60)

if(EXISTS ${CMAKE_SOURCE_DIR}/cmake/checker.cmake)
  include(${CMAKE_SOURCE_DIR}/cmake/checker.cmake)
endif()
