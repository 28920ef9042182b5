# The brand the launcher is built with: a brand folder (brand.toml and its files), converted by
# launcher-brand into ${CMAKE_BINARY_DIR}/brand: the resource files in their exact formats,
# brand.res, brand.json and a preview. A Windows build also has it write launcher.res: the
# launcher's own resources (res/launcher.rc, compiled by windres) with the brand's put in by the
# same plan that brands a built launcher, so that both ways of branding give the same resources.
set(LAUNCHER_BRAND_DIR "${CMAKE_SOURCE_DIR}/brands/sample" CACHE PATH
    "Brand folder the launcher is built with")
# A relative path is taken from the top of the source tree.
get_filename_component(LAUNCHER_BRAND_DIR "${LAUNCHER_BRAND_DIR}" ABSOLUTE BASE_DIR "${CMAKE_SOURCE_DIR}")
set(BRAND_OUT ${CMAKE_BINARY_DIR}/brand)

file(GLOB_RECURSE BRAND_INPUTS CONFIGURE_DEPENDS
     ${LAUNCHER_BRAND_DIR}/* ${CMAKE_SOURCE_DIR}/brands/sample/*)

# brand_convert(TOOL [BASE_RES]): the command that converts LAUNCHER_BRAND_DIR with the
# launcher-brand program TOOL (a target or a path), and, given the launcher's own resources
# BASE_RES, writes launcher.res too. Its output is the whole folder, replaced at once.
function(brand_convert tool)
  set(extra ${ARGN})
  set(outputs ${BRAND_OUT}/brand.json ${BRAND_OUT}/brand.res)
  set(args)
  if(extra)
    list(APPEND args --base-res ${extra})
    list(APPEND outputs ${BRAND_OUT}/launcher.res)
  endif()
  if(TARGET ${tool})
    set(command $<TARGET_FILE:${tool}>)
  else()
    set(command ${tool})
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${command} build ${LAUNCHER_BRAND_DIR} --out ${BRAND_OUT} ${args} --quiet
    DEPENDS ${BRAND_INPUTS} ${tool} ${extra}
    COMMENT "Converting the brand ${LAUNCHER_BRAND_DIR}"
    VERBATIM)
  add_custom_target(brand ALL DEPENDS ${outputs})
endfunction()
