# The brand the launcher is built with: a brand folder (brand.toml and its files), converted by
# the brand tool into ${CMAKE_BINARY_DIR}/brand: the resource files in their exact formats,
# brand.h, brand.res (the launcher's whole resource script compiled with them), brand.json and a
# preview. The Windows build links brand.res; the native unit tests check the converted files.
set(LAUNCHER_BRAND_DIR "${CMAKE_SOURCE_DIR}/brands/sample" CACHE PATH
    "Brand folder the launcher is built with")
# A relative path is taken from the top of the source tree.
get_filename_component(LAUNCHER_BRAND_DIR "${LAUNCHER_BRAND_DIR}" ABSOLUTE BASE_DIR "${CMAKE_SOURCE_DIR}")
set(BRAND_OUT ${CMAKE_BINARY_DIR}/brand)
set(BRAND_TOOL ${CMAKE_SOURCE_DIR}/tools/brand/launcher-brand)

file(GLOB_RECURSE BRAND_INPUTS CONFIGURE_DEPENDS
     ${LAUNCHER_BRAND_DIR}/* ${CMAKE_SOURCE_DIR}/brands/sample/*
     ${CMAKE_SOURCE_DIR}/tools/brand/*.py ${CMAKE_SOURCE_DIR}/tools/common/*.py)
list(APPEND BRAND_INPUTS ${BRAND_TOOL}
     ${CMAKE_SOURCE_DIR}/res/launcher.rc ${CMAKE_SOURCE_DIR}/res/resource.h
     ${CMAKE_SOURCE_DIR}/res/launcher.manifest ${CMAKE_SOURCE_DIR}/src/artwork/layout.h
     ${CMAKE_SOURCE_DIR}/src/config/settings.h ${CMAKE_SOURCE_DIR}/src/handoff/product_check.h
     ${LAUNCHER_GENERATED_DIR}/launcher_version.h)

# brand_convert(WINDRES): the command that converts LAUNCHER_BRAND_DIR, with brand.res when a
# resource compiler is given. Its output is the whole folder, replaced at once.
function(brand_convert windres)
  set(res_args --no-res)
  set(outputs ${BRAND_OUT}/brand.json)
  if(windres)
    # The program's own version (FILEVERSION) comes from the build's generated header.
    set(res_args --windres ${windres} --include ${LAUNCHER_GENERATED_DIR})
    list(APPEND outputs ${BRAND_OUT}/brand.res)
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
            /usr/bin/python3 ${BRAND_TOOL} build ${LAUNCHER_BRAND_DIR} --out ${BRAND_OUT}
            ${res_args} --quiet
    DEPENDS ${BRAND_INPUTS}
    COMMENT "Converting the brand ${LAUNCHER_BRAND_DIR}"
    VERBATIM)
  add_custom_target(brand ALL DEPENDS ${BRAND_OUT}/brand.json)
endfunction()
