# tesk_windows_resources(<target> DESCRIPTION <text> [MANIFEST <file>]):
# the version block (the project's one version and product texts), the
# program's icon and, given one, an application manifest, compiled into a
# Windows executable. InternalName and OriginalFilename are the target's
# output name.
set(TESK_VERSION_PATCH_NUMBER "${PROJECT_VERSION_PATCH}")
set(TESK_VERSION_TWEAK_NUMBER "${PROJECT_VERSION_TWEAK}")
if(TESK_VERSION_PATCH_NUMBER STREQUAL "")
  set(TESK_VERSION_PATCH_NUMBER 0)
endif()
if(TESK_VERSION_TWEAK_NUMBER STREQUAL "")
  set(TESK_VERSION_TWEAK_NUMBER 0)
endif()
# The version text is major "." minor in two digits ("1.00"), the form the
# version block has always shown.
if(PROJECT_VERSION_MINOR LESS 10)
  set(TESK_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.0${PROJECT_VERSION_MINOR}")
else()
  set(TESK_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
endif()

function(tesk_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 rc "" "DESCRIPTION;MANIFEST" "")
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(TESK_RC_DESCRIPTION "${rc_DESCRIPTION}")
  set(TESK_RC_INTERNAL_NAME "${name}")
  set(TESK_RC_FILE_NAME "${name}.exe")
  set(TESK_RC_ICON "${CMAKE_SOURCE_DIR}/app/icon/tesk-skin.ico")
  set(depends "${TESK_RC_ICON}")
  if(rc_MANIFEST)
    # The application manifest: resource 1 of type 24 (RT_MANIFEST).
    set(TESK_RC_MANIFEST "\n1 24 \"${rc_MANIFEST}\"\n")
    list(APPEND depends "${rc_MANIFEST}")
  else()
    set(TESK_RC_MANIFEST "")
  endif()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}.rc")
  configure_file("${CMAKE_SOURCE_DIR}/app/windows/resources.rc.in" "${script}" @ONLY)
  target_sources(${target} PRIVATE "${script}")
  # windres reads the script as UTF-8, so product texts may use any character.
  set_source_files_properties("${script}" PROPERTIES
    COMPILE_OPTIONS "--codepage=65001"
    OBJECT_DEPENDS "${depends}")
endfunction()
