# The Windows program: Tesk-Skin.exe on the Win32 host, cross-built with
# mingw-w64, laid out in ${TESK_DIST_DIR} with skin\ and wav\ beside it
# (stripped in the release build). The C and C++ runtimes are linked in (see
# cmake/toolchain-mingw64.cmake): the folder runs on a Windows machine as it
# stands.

# The application manifest: per-monitor dpi awareness and common controls 6.
set(TESK_MANIFEST_VERSION
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${TESK_VERSION_PATCH_NUMBER}.${TESK_VERSION_TWEAK_NUMBER}")
set(TESK_MANIFEST_FILE "${CMAKE_CURRENT_BINARY_DIR}/tesk-skin.manifest")
configure_file("${CMAKE_CURRENT_SOURCE_DIR}/windows/tesk-skin.manifest.in" "${TESK_MANIFEST_FILE}"
               @ONLY)

add_executable(tesk_skin_windows WIN32 "${CMAKE_CURRENT_SOURCE_DIR}/windows_main.cpp")
tesk_target(tesk_skin_windows)
target_link_libraries(tesk_skin_windows PRIVATE tesk_iconmenu tesk_window tesk_frame tesk_host_win32)
set_target_properties(tesk_skin_windows PROPERTIES OUTPUT_NAME "${TESK_INTERNAL_NAME}")
# The version block, read back at run time for App.ProductName and the
# version (hosts/win32/app_info.cpp), the icon and the manifest.
tesk_windows_resources(tesk_skin_windows DESCRIPTION "${TESK_PRODUCT_NAME}"
                       MANIFEST "${TESK_MANIFEST_FILE}")

tesk_program(tesk_skin_windows)
