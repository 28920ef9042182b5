# Two builds of one commit give the same bytes, whatever folder they run in and whenever they run:
# a publisher's auditors can rebuild a release and compare, and security software can allow-list
# the launcher by its hash. Included right after project(), before any target exists.

# The link time stamp of the Windows programs. The linker writes the current time into the PE
# header unless SOURCE_DATE_EPOCH says otherwise; it is taken from the environment, else from
# the time of the last commit, and handed to every link through a launcher, so that it holds
# whichever shell runs the build later. Without either, the stamp is 0.
set(LAUNCHER_SOURCE_DATE_EPOCH "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(LAUNCHER_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
  if(NOT LAUNCHER_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"${LAUNCHER_SOURCE_DATE_EPOCH}\": it must be "
                        "a number of seconds since 1970-01-01 00:00 UTC, or unset")
  endif()
else()
  find_program(LAUNCHER_GIT git)
  if(LAUNCHER_GIT)
    execute_process(COMMAND "${LAUNCHER_GIT}" -C "${CMAKE_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE commit_time RESULT_VARIABLE git_status ERROR_QUIET
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(git_status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
      set(LAUNCHER_SOURCE_DATE_EPOCH "${commit_time}")
    endif()
  endif()
endif()
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  if(CMAKE_VERSION VERSION_LESS 3.21)
    # Older versions ignore the linker launcher below, and the stamp would be the build's time.
    message(FATAL_ERROR "CMake ${CMAKE_VERSION} cannot give the Windows programs a fixed link "
                        "time stamp: use CMake 3.21 or later (scripts/setup.sh installs it)")
  endif()
  if(LAUNCHER_SOURCE_DATE_EPOCH STREQUAL "")
    add_link_options(-Wl,--no-insert-timestamp)
  else()
    foreach(lang C CXX)
      set(CMAKE_${lang}_LINKER_LAUNCHER
          "${CMAKE_COMMAND};-E;env;SOURCE_DATE_EPOCH=${LAUNCHER_SOURCE_DATE_EPOCH}")
    endforeach()
  endif()
endif()

# No path of the machine that built it: __FILE__ and debug information name files relative to
# the source and build folders. Not for the resource compiler, which takes no such option.
add_compile_options(
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=>"
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_BINARY_DIR}/=>")

# Static libraries without the owner, mode and time of each member; the same for the archive of
# objects that mingw's link rules hand to the linker in place of a long command line.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcD <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qD <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_FINISH "<CMAKE_RANLIB> -D <TARGET>")
  foreach(rule LINK_EXECUTABLE CREATE_SHARED_LIBRARY CREATE_SHARED_MODULE)
    string(REPLACE "<CMAKE_AR> qc <OBJECT_DIR>/objects.a" "<CMAKE_AR> qcD <OBJECT_DIR>/objects.a"
           CMAKE_${lang}_${rule} "${CMAKE_${lang}_${rule}}")
  endforeach()
endforeach()
