# The launcher's own version: the one line of VERSION at the top of the tree, four numbers from
# 0 to 65535 joined by dots. It becomes FILEVERSION and the FileVersion string of the version
# block, what `launcher-check --version` prints, and the name of the release bundle.
#
# Included by the build, which writes ${CMAKE_BINARY_DIR}/generated/launcher_version.h, and run
# on its own by the release tests:
#   cmake -DVERSION_FILE=VERSION -DVERSION_HEADER=out.h -P cmake/version.cmake

# Sets out_var to the version text of `file`; a malformed version stops the configuration, since
# a wrong number would be stamped into every exe and the bundle's name.
function(launcher_read_version file out_var)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing: it holds the launcher's version, such as 1.0.1.1")
  endif()
  file(READ "${file}" text)
  string(STRIP "${text}" text)
  if(NOT text MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "${file}: \"${text}\" is not a version: write four numbers joined by "
                        "dots, such as 1.0.1.1")
  endif()
  foreach(part ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
    # A leading zero would turn the number octal in the resource script ("08" does not compile).
    if(part MATCHES "^0[0-9]")
      message(FATAL_ERROR "${file}: \"${text}\" has a number with a leading zero: write "
                          "each number without one, such as 1.0.1.1")
    endif()
    string(LENGTH "${part}" digits)
    if(digits GREATER 5 OR part GREATER 65535)
      message(FATAL_ERROR "${file}: \"${text}\" has a number above 65535, the most a Windows "
                          "version block holds")
    endif()
  endforeach()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Writes the header the resource script and launcher-check include. Written only when its text
# changes, so that an unchanged version rebuilds nothing.
function(launcher_write_version_header version header)
  string(REPLACE "." "," numbers "${version}")
  string(REPLACE "." ", " spaced "${version}")
  file(CONFIGURE OUTPUT "${header}" CONTENT
"// Written by cmake/version.cmake from the file VERSION; edit that file, not this one.
#pragma once
#define LAUNCHER_FILEVERSION      ${numbers}
#define LAUNCHER_FILEVERSION_STR  \"${spaced}\"
#define LAUNCHER_VERSION          \"${version}\"
" @ONLY NEWLINE_STYLE UNIX)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  launcher_read_version("${VERSION_FILE}" version)
  if(DEFINED VERSION_HEADER)
    launcher_write_version_header("${version}" "${VERSION_HEADER}")
  endif()
  message("${version}")
else()
  launcher_read_version("${CMAKE_SOURCE_DIR}/VERSION" LAUNCHER_VERSION)
  set(LAUNCHER_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
  launcher_write_version_header("${LAUNCHER_VERSION}" "${LAUNCHER_GENERATED_DIR}/launcher_version.h")
  # An edited VERSION configures the tree again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/VERSION")
endif()
