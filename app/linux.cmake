# The Linux program: tesk-skin on the Qt 6 host, laid out in ${TESK_DIST_DIR}
# with skin/ and wav/ beside it, and installable under any prefix as
#   <prefix>/lib/tesk-skin/{tesk-skin,skin/,wav/}
#   <prefix>/bin/tesk-skin -> ../lib/tesk-skin/tesk-skin
#   <prefix>/share/applications/tesk-skin.desktop
#   <prefix>/share/icons/hicolor/32x32/apps/tesk-skin.png
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_executable(tesk-skin "${CMAKE_CURRENT_SOURCE_DIR}/linux_main.cpp")
tesk_target(tesk-skin)
target_link_libraries(tesk-skin PRIVATE tesk_iconmenu tesk_window tesk_frame tesk_host_qt)
set_target_properties(tesk-skin PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${TESK_DIST_DIR}"
  POSITION_INDEPENDENT_CODE ON)
# The 32 x 32 window icon, compiled in.
qt_add_resources(tesk-skin tesk_skin_icon
  PREFIX "/icon"
  BASE "${CMAKE_CURRENT_SOURCE_DIR}/icon"
  FILES "${CMAKE_CURRENT_SOURCE_DIR}/icon/tesk-skin.png")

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
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/icon/tesk-skin.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps")
