# The Linux program: tesk-skin on the Qt 6 host, laid out in ${TESK_DIST_DIR}
# with skin/ and wav/ beside it, and installable under any prefix as
#   <prefix>/lib/tesk-skin/{tesk-skin,skin/,wav/}
#   <prefix>/bin/tesk-skin -> ../lib/tesk-skin/tesk-skin
#   <prefix>/share/applications/tesk-skin.desktop
#   <prefix>/share/icons/hicolor/<N>x<N>/apps/tesk-skin.png, N = 16 ... 256
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_executable(tesk-skin "${CMAKE_CURRENT_SOURCE_DIR}/linux_main.cpp")
tesk_target(tesk-skin)
target_link_libraries(tesk-skin PRIVATE tesk_iconmenu tesk_window tesk_frame tesk_host_qt)
set_target_properties(tesk-skin PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${TESK_DIST_DIR}"
  POSITION_INDEPENDENT_CODE ON)
# The application icon at every size the generator writes (the default
# skin's icon drawing; tools/make_default_skin.py).
set(tesk_icon_sizes 16 24 32 48 64 128 256)
set(tesk_icon_files)
foreach(size IN LISTS tesk_icon_sizes)
  list(APPEND tesk_icon_files "${CMAKE_CURRENT_SOURCE_DIR}/icon/tesk-skin-${size}.png")
endforeach()
# The window icon, every size compiled in.
qt_add_resources(tesk-skin tesk_skin_icon
  PREFIX "/icon"
  BASE "${CMAKE_CURRENT_SOURCE_DIR}/icon"
  FILES ${tesk_icon_files})

tesk_lay_out_skin(tesk-skin)

include(GNUInstallDirs)
set(tesk_install_folder "${CMAKE_INSTALL_LIBDIR}/tesk-skin")
install(TARGETS tesk-skin RUNTIME DESTINATION "${tesk_install_folder}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/install/skin" "${CMAKE_SOURCE_DIR}/install/wav"
        DESTINATION "${tesk_install_folder}")
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(RELATIVE_PATH target \"\${bin}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${tesk_install_folder}/tesk-skin\")
  file(CREATE_LINK \"\${target}\" \"\${bin}/tesk-skin\" SYMBOLIC)
  message(STATUS \"Installing: \${bin}/tesk-skin -> \${target}\")
")
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/tesk-skin.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size IN LISTS tesk_icon_sizes)
  install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/icon/tesk-skin-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME tesk-skin.png)
endforeach()
