# The Windows program: Tesk-Skin.exe on the Win32 host, cross-built with
# mingw-w64, laid out in ${TESK_DIST_DIR} with skin\ and wav\ beside it
# (stripped in the release build). The C and C++ runtimes are linked in (see
# cmake/toolchain-mingw64.cmake): the folder runs on a Windows machine as it
# stands.

# The version resource, generated from the project's one version and names.
# The version text is major "." minor in two digits ("1.00"), the form the
# version block has always shown.
set(TESK_EXE_NAME "${TESK_INTERNAL_NAME}.exe")
if(PROJECT_VERSION_MINOR LESS 10)
  set(TESK_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.0${PROJECT_VERSION_MINOR}")
else()
  set(TESK_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
endif()
set(TESK_VERSION_PATCH_NUMBER "${PROJECT_VERSION_PATCH}")
set(TESK_VERSION_TWEAK_NUMBER "${PROJECT_VERSION_TWEAK}")
if(TESK_VERSION_PATCH_NUMBER STREQUAL "")
  set(TESK_VERSION_PATCH_NUMBER 0)
endif()
if(TESK_VERSION_TWEAK_NUMBER STREQUAL "")
  set(TESK_VERSION_TWEAK_NUMBER 0)
endif()
set(TESK_ICON_FILE "${CMAKE_CURRENT_SOURCE_DIR}/icon/tesk-skin.ico")
# The application manifest: per-monitor dpi awareness and common controls 6.
set(TESK_MANIFEST_VERSION
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${TESK_VERSION_PATCH_NUMBER}.${TESK_VERSION_TWEAK_NUMBER}")
set(TESK_MANIFEST_FILE "${CMAKE_CURRENT_BINARY_DIR}/tesk-skin.manifest")
configure_file("${CMAKE_CURRENT_SOURCE_DIR}/windows/tesk-skin.manifest.in" "${TESK_MANIFEST_FILE}"
               @ONLY)
configure_file("${CMAKE_CURRENT_SOURCE_DIR}/windows/tesk-skin.rc.in"
               "${CMAKE_CURRENT_BINARY_DIR}/tesk-skin.rc" @ONLY)

add_executable(tesk_skin_windows WIN32
  "${CMAKE_CURRENT_SOURCE_DIR}/windows_main.cpp"
  "${CMAKE_CURRENT_BINARY_DIR}/tesk-skin.rc")
tesk_target(tesk_skin_windows)
target_link_libraries(tesk_skin_windows PRIVATE tesk_iconmenu tesk_window tesk_frame tesk_host_win32)
set_target_properties(tesk_skin_windows PROPERTIES OUTPUT_NAME "${TESK_INTERNAL_NAME}")
# windres reads the script as UTF-8, so product texts may use any character.
set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/tesk-skin.rc" PROPERTIES
  COMPILE_OPTIONS "--codepage=65001"
  OBJECT_DEPENDS "${TESK_ICON_FILE};${TESK_MANIFEST_FILE}")

tesk_program(tesk_skin_windows)
