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

include(${CMAKE_SOURCE_DIR}/cmake/brand.cmake)
brand_convert(${CMAKE_RC_COMPILER})
# The resources are the brand's brand.res, the very file brand-apply writes into a built
# launcher, so both ways of branding give the same resources.
set(LAUNCHER_RES_OBJECT ${CMAKE_BINARY_DIR}/launcher_res.o)
add_custom_command(
  OUTPUT ${LAUNCHER_RES_OBJECT}
  COMMAND ${CMAKE_RC_COMPILER} -J res -O coff -i ${BRAND_OUT}/brand.res -o ${LAUNCHER_RES_OBJECT}
  DEPENDS ${BRAND_OUT}/brand.res
  VERBATIM)
set_source_files_properties(${LAUNCHER_RES_OBJECT} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)

add_executable(launcher WIN32
  src/launcher/main_win.cpp
  src/launcher/window_proc_win.cpp
  ${LAUNCHER_RES_OBJECT}
)
target_compile_options(launcher PRIVATE ${WIN_COMPILE_FLAGS})
target_link_options(launcher PRIVATE ${WIN_LINK_FLAGS})
# Only DLLs that Windows always takes from its system folder, and only those the window needs:
# winmm and shlwapi are loaded at run time (src/launcher/system_library_win.cpp).
target_link_libraries(launcher PRIVATE launcher_win user32 gdi32 advapi32 kernel32)

# brand-apply.exe: brands a built launcher.exe without a compiler. Its messages, English and
# Japanese, come from the brand tools' one catalogue.
set(BRAND_MESSAGES_H ${CMAKE_BINARY_DIR}/generated/brand_messages.h)
add_custom_command(
  OUTPUT ${BRAND_MESSAGES_H}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
          /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/brand/catalogue_header.py ${BRAND_MESSAGES_H}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/brand/catalogue_header.py
          ${CMAKE_SOURCE_DIR}/tools/brand/brandkit/messages.py
          ${CMAKE_SOURCE_DIR}/tools/common/bilingual.py
  VERBATIM)
add_executable(brand-apply src/brand/brand_apply_win.cpp src/brand/console_text_win.cpp
               ${BRAND_MESSAGES_H})
target_include_directories(brand-apply PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_compile_options(brand-apply PRIVATE ${WIN_COMPILE_FLAGS})
target_link_options(brand-apply PRIVATE ${WIN_LINK_FLAGS})
target_link_libraries(brand-apply PRIVATE brand_core kernel32)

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
