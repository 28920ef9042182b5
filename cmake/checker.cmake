# launcher-check: the installer.ini checker and dry run, built natively and as a Windows console
# program from the same platform-free code the launcher runs.
set(CHECKER_SOURCES
  src/checker/command_split.cpp
  src/checker/folder_map.cpp
  src/checker/ini_lines.cpp
  src/checker/launcher_model.cpp
  src/checker/launcher_starts.cpp
  src/checker/launcher_texts.cpp
  src/checker/lint.cpp
  src/checker/lint_commands.cpp
  src/checker/lint_context.cpp
  src/checker/lint_paths.cpp
  src/checker/lint_rules.cpp
  src/checker/lint_text.cpp
  src/checker/memory_registry.cpp
  src/checker/messages.cpp
  src/checker/reg_file.cpp
  src/checker/report.cpp
  src/checker/sample_launcher.cpp
  src/checker/ship.cpp
  src/checker/simulate.cpp
)
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  list(APPEND CHECKER_SOURCES src/checker/host_win.cpp)
  set(CHECKER_WINDOWS_LIBRARIES launcher_win)
  set(CHECKER_COMPILE_FLAGS ${WIN_COMPILE_FLAGS})
else()
  list(APPEND CHECKER_SOURCES src/checker/host_posix.cpp)
  set(CHECKER_COMPILE_FLAGS -Wall -Wextra -Wshadow)
endif()

add_library(launcher_checker STATIC ${CHECKER_SOURCES})
target_include_directories(launcher_checker PUBLIC ${CMAKE_SOURCE_DIR}/src)
# The launcher's string ids (resource.h), to read a launcher's own texts.
target_include_directories(launcher_checker PRIVATE ${CMAKE_SOURCE_DIR}/res)
target_compile_options(launcher_checker PRIVATE ${CHECKER_COMPILE_FLAGS})
target_link_libraries(launcher_checker PUBLIC launcher_core tool_console pe_files ${CHECKER_WINDOWS_LIBRARIES})

# registry_binding.cpp answers the product check's registry reads from the --registry export.
# It is an object of the program itself, so the linker takes it before looking into
# launcher_core, whose Windows build also holds the real registry's functions.
add_executable(launcher-check src/checker/main.cpp src/checker/registry_binding.cpp)
# --version prints the launcher's version, from the file VERSION.
target_include_directories(launcher-check PRIVATE ${LAUNCHER_GENERATED_DIR})
target_compile_options(launcher-check PRIVATE ${CHECKER_COMPILE_FLAGS})
target_link_libraries(launcher-check PRIVATE launcher_checker)
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  # wmain: the arguments as UTF-16, so that no character is lost to the ANSI code page.
  target_link_options(launcher-check PRIVATE ${WIN_LINK_FLAGS} -municode)
  # launcher_win: the DLL search kept to the system folder, as the launcher keeps it.
  target_link_libraries(launcher-check PRIVATE launcher_win kernel32)
endif()

# The unit tests bring their own registry (tests/unit/support), so they take the library only.
if(TARGET unit_tests)
  target_link_libraries(unit_tests PRIVATE launcher_checker)
endif()
