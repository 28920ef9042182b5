# Windows build (mingw-w64): the launcher itself and the small programs the Wine tests use.
enable_language(RC)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001 -l 0x411")
# The system's implementations of what the platform-free code asks for.
target_sources(launcher_core PRIVATE src/config/lead_byte_win.cpp src/config/profile_win.cpp
  src/handoff/registry_win.cpp)

# Statically linked runtime: nothing may need to lie beside the exe. Stripped in release.
# Sections start on page boundaries in the file as in memory, so that a loader can map the
# 4 MB of pictures and voices instead of copying them: Wine copies a section that does not
# start on a page boundary, before the program starts and into memory of its own (3.6 MiB
# more, and slower to start). With the default 512-byte alignment that would depend on how
# long the code before the resources happens to be.
set(WIN_LINK_FLAGS -static -static-libgcc -static-libstdc++ -Wl,--file-alignment,4096
    $<$<CONFIG:Release>:-s>)
set(WIN_COMPILE_FLAGS -Wall -Wextra -Wshadow -fno-exceptions -fno-rtti)

# Win32 code shared by the launcher and the test drivers that exercise the same hand-off.
add_library(launcher_win STATIC
  src/config/program_folder_win.cpp
  src/handoff/installer_win.cpp
  src/handoff/product_check_win.cpp
  src/launcher/sound_win.cpp
  src/launcher/system_library_win.cpp
  src/launcher/instance_win.cpp
  src/artwork/artwork_win.cpp
)
target_include_directories(launcher_win PUBLIC src res)
target_compile_options(launcher_win PRIVATE ${WIN_COMPILE_FLAGS})
target_link_libraries(launcher_win PUBLIC launcher_core)

# The brand is converted by launcher-brand built for this machine: LAUNCHER_BRAND_TOOL when the
# native tree has one (scripts/build.sh builds that tree first), else a copy this tree makes of
# its own from the same sources.
set(LAUNCHER_BRAND_TOOL "" CACHE FILEPATH "A native launcher-brand to convert the brand with")
if(LAUNCHER_BRAND_TOOL)
  set(BRAND_HOST_TOOL ${LAUNCHER_BRAND_TOOL})
else()
  include(ExternalProject)
  set(BRAND_HOST_TOOL ${CMAKE_BINARY_DIR}/host/launcher-brand)
  ExternalProject_Add(brand_host_tool
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/host
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DLAUNCHER_HOST_TOOL_ONLY=ON
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target launcher-brand
    BUILD_ALWAYS TRUE
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${BRAND_HOST_TOOL})
endif()

# The launcher's own resources (strings, the version block's fixed part, the manifest).
set(LAUNCHER_BASE_RES ${CMAKE_BINARY_DIR}/launcher_base.res)
add_custom_command(
  OUTPUT ${LAUNCHER_BASE_RES}
  COMMAND ${CMAKE_RC_COMPILER} -c 65001 -l 0x411 -I ${CMAKE_SOURCE_DIR}/res -I ${LAUNCHER_GENERATED_DIR}
          -i ${CMAKE_SOURCE_DIR}/res/launcher.rc -O res -o ${LAUNCHER_BASE_RES}
  DEPENDS ${CMAKE_SOURCE_DIR}/res/launcher.rc ${CMAKE_SOURCE_DIR}/res/resource.h
          ${CMAKE_SOURCE_DIR}/res/launcher.manifest ${LAUNCHER_GENERATED_DIR}/launcher_version.h
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/res
  VERBATIM)

include(${CMAKE_SOURCE_DIR}/cmake/brand.cmake)
brand_convert(${BRAND_HOST_TOOL} ${LAUNCHER_BASE_RES})
if(TARGET brand_host_tool)
  add_dependencies(brand brand_host_tool)
endif()
# The launcher's resources: its own with the brand's put in, as a built launcher is branded.
set(LAUNCHER_RES_OBJECT ${CMAKE_BINARY_DIR}/launcher_res.o)
add_custom_command(
  OUTPUT ${LAUNCHER_RES_OBJECT}
  COMMAND ${CMAKE_RC_COMPILER} -J res -O coff -i ${BRAND_OUT}/launcher.res -o ${LAUNCHER_RES_OBJECT}
  DEPENDS ${BRAND_OUT}/launcher.res
  VERBATIM)
set_source_files_properties(${LAUNCHER_RES_OBJECT} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)

add_executable(launcher WIN32
  src/launcher/main_win.cpp
  src/launcher/window_proc_win.cpp
  ${LAUNCHER_RES_OBJECT}
)
# After the brand's own target: the rule for launcher.res goes with this target too, and the
# converting tool it names is made by the brand's (a tree without a native tool builds its own).
add_dependencies(launcher brand)
target_compile_options(launcher PRIVATE ${WIN_COMPILE_FLAGS})
target_link_options(launcher PRIVATE ${WIN_LINK_FLAGS})
# Only DLLs that Windows always takes from its system folder, and only those the window needs:
# winmm and shlwapi are loaded at run time (src/launcher/system_library_win.cpp).
target_link_libraries(launcher PRIVATE launcher_win user32 gdi32 advapi32 kernel32)

include(${CMAKE_SOURCE_DIR}/cmake/brand_tool.cmake)

enable_testing()
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/e2e/CMakeLists.txt)
  add_subdirectory(tests/e2e)
endif()
# The benchmark runs the 64-bit programs only.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  add_subdirectory(tests/bench)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/cmake/checker.cmake)
  include(${CMAKE_SOURCE_DIR}/cmake/checker.cmake)
endif()
