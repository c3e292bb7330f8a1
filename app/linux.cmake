# The Linux program: tesk-skin on the Qt 6 host, an executable of the program
# folder (see cmake/tesk_program.cmake). The install tree adds
#   <prefix>/share/applications/tesk-skin.desktop
#   <prefix>/share/metainfo/<TESK_APP_ID>.metainfo.xml
#   <prefix>/share/icons/hicolor/<N>x<N>/apps/tesk-skin.png, N = 16 ... 256
find_package(Qt6 REQUIRED COMPONENTS Widgets)

# The application icon at every size the generator writes (the default
# skin's icon drawing; tools/make_default_skin.py).
set(tesk_icon_sizes 16 24 32 48 64 128 256)
set(tesk_icon_files)
foreach(size IN LISTS tesk_icon_sizes)
  list(APPEND tesk_icon_files "${CMAKE_CURRENT_SOURCE_DIR}/icon/tesk-skin-${size}.png")
endforeach()

# The program's start and end, shared with the bench's counted copy of it
# (bench/counted_program.cpp); each executable compiles the icons in.
add_library(tesk_linux_startup STATIC "${CMAKE_CURRENT_SOURCE_DIR}/linux_startup.cpp")
tesk_target(tesk_linux_startup)
set_target_properties(tesk_linux_startup PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(tesk_linux_startup PUBLIC tesk_host_qt
                      PRIVATE tesk_iconmenu tesk_window tesk_frame)

add_executable(tesk-skin "${CMAKE_CURRENT_SOURCE_DIR}/linux_main.cpp")
tesk_target(tesk-skin)
target_link_libraries(tesk-skin PRIVATE tesk_linux_startup)
set_target_properties(tesk-skin PROPERTIES POSITION_INDEPENDENT_CODE ON)
# The window icon, every size compiled in.
qt_add_resources(tesk-skin tesk_skin_icon
  PREFIX "/icon"
  BASE "${CMAKE_CURRENT_SOURCE_DIR}/icon"
  FILES ${tesk_icon_files})
tesk_program(tesk-skin)

install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/tesk-skin.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
configure_file("${CMAKE_CURRENT_SOURCE_DIR}/tesk-skin.metainfo.xml.in"
               "${CMAKE_CURRENT_BINARY_DIR}/${TESK_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${TESK_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size IN LISTS tesk_icon_sizes)
  install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/icon/tesk-skin-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME tesk-skin.png)
endforeach()
