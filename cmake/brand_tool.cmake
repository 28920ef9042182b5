# launcher-brand: the brand tool, the same code natively (the Linux program, and the host tool a
# Windows build converts its brand with) and as the Windows console program launcher-brand.exe
# that the release bundle carries.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  add_executable(launcher-brand src/brand/brand_main_win.cpp src/brand/verify_system_win.cpp)
  target_compile_options(launcher-brand PRIVATE -Wall -Wextra -Wshadow ${BRAND_FP_FLAGS})
  # wmain: the arguments as UTF-16. Only DLLs Windows takes from its system folder.
  target_link_options(launcher-brand PRIVATE ${WIN_LINK_FLAGS} -municode)
  target_link_libraries(launcher-brand PRIVATE brand_command launcher_win kernel32)
  # The stand-in launcher-brand try puts where the launcher starts programs: a small window
  # program, carried in the bundle beside launcher-brand.exe.
  add_executable(try-stand-in WIN32 src/brand/try_stand_in_main_win.cpp)
  target_compile_options(try-stand-in PRIVATE -Wall -Wextra -Wshadow)
  target_link_options(try-stand-in PRIVATE ${WIN_LINK_FLAGS})
  target_link_libraries(try-stand-in PRIVATE brand_trial launcher_win user32 kernel32)
  # launcher-brand-studio.exe: the same core in a window, for a double-click from Explorer (a
  # window program gets no console; a console program from cmd waits and prints, so the two are
  # two programs). Only DLLs Windows takes from its system folder: common controls and the sound
  # system are loaded from there at run time.
  add_executable(launcher-brand-studio WIN32 src/brand/studio/studio_main_win.cpp src/brand/verify_system_win.cpp
                 res/launcher-brand-studio.rc)
  target_include_directories(launcher-brand-studio PRIVATE res)
  target_compile_options(launcher-brand-studio PRIVATE -Wall -Wextra -Wshadow ${BRAND_FP_FLAGS})
  target_link_options(launcher-brand-studio PRIVATE ${WIN_LINK_FLAGS} -municode)
  target_link_libraries(launcher-brand-studio PRIVATE brand_studio_win launcher_win ole32 shell32 user32 gdi32
                        advapi32 kernel32 uuid)
else()
  add_executable(launcher-brand src/brand/brand_main_posix.cpp)
  target_compile_options(launcher-brand PRIVATE -Wall -Wextra -Wshadow)
  # The native program takes the sample brand, the fonts and the installer.ini template (its
  # source, in UTF-8) from where they are on this machine, unless it finds them beside itself as
  # in the release bundle.
  target_compile_definitions(launcher-brand PRIVATE
    LAUNCHER_BRAND_SAMPLE_DIR="${CMAKE_SOURCE_DIR}/brands/sample"
    LAUNCHER_BRAND_FONT_DIR="/usr/share/fonts/opentype/noto"
    LAUNCHER_BRAND_TEMPLATE="${CMAKE_SOURCE_DIR}/samples/installer-template.ini")
  target_link_libraries(launcher-brand PRIVATE brand_command)
endif()
