# The Linux program: tesk-skin on the Qt 6 host, an executable of the program
# folder (see cmake/tesk_program.cmake). The install tree adds
#   <prefix>/share/applications/tesk-skin.desktop
#   <prefix>/share/metainfo/<TESK_APP_ID>.metainfo.xml
#   <prefix>/share/icons/hicolor/<N>x<N>/apps/tesk-skin.png, N = 16 ... 256
#   <prefix>/share/man/man1/tesk-skin.1, tesk-skin-tool.1
#   <prefix>/share/doc/tesk-skin/LICENSE, README.md, NOTICES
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
add_library(tesk_linux_startup STATIC "${CMAKE_CURRENT_SOURCE_DIR}/linux_startup.cpp"
            "${CMAKE_CURRENT_SOURCE_DIR}/command_line.cpp")
tesk_target(tesk_linux_startup)
set_target_properties(tesk_linux_startup PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(tesk_linux_startup PUBLIC tesk_host_qt
                      PRIVATE tesk_iconmenu tesk_window tesk_frame tesk_host_files)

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

# --help and --version without a display; any other argument refused with
# one line (app/command_line.h).
include("${CMAKE_SOURCE_DIR}/cmake/tesk_command_line_test.cmake")
set(one_line "^tesk-skin: [^\n]*\n$")
tesk_command_line_test(NAME tesk_skin_help PROGRAM tesk-skin ARGS --help
  STATUS 0 STDOUT "^Usage: tesk-skin \\[OPTION\\]\n.*\n      --version  " STDERR "^$")
tesk_command_line_test(NAME tesk_skin_version PROGRAM tesk-skin ARGS --version
  STATUS 0 STDOUT "^tesk-skin \\(${TESK_PRODUCT_NAME}\\) ${TESK_PACKAGE_VERSION}\nCopyright"
  STDERR "^$")
# Read in order, as getopt_long reads them, with unambiguous prefixes.
tesk_command_line_test(NAME tesk_skin_help_before_a_wrong_option PROGRAM tesk-skin
  ARGS --hel --bogus STATUS 0 STDOUT "^Usage: tesk-skin " STDERR "^$")
tesk_command_line_test(NAME tesk_skin_version_by_prefix PROGRAM tesk-skin ARGS --vers
  STATUS 0 STDOUT "^tesk-skin \\(" STDERR "^$")
tesk_command_line_test(NAME tesk_skin_unknown_option PROGRAM tesk-skin ARGS --bogus --help
  STATUS 2 STDOUT "^$" STDERR "^tesk-skin: unrecognized option '--bogus' [^\n]*\n$")
tesk_command_line_test(NAME tesk_skin_option_with_a_value PROGRAM tesk-skin ARGS --version=2
  STATUS 2 STDOUT "^$" STDERR "${one_line}")
# With no display the program says so and ends, never aborts.
tesk_command_line_test(NAME tesk_skin_without_a_display PROGRAM tesk-skin
  STATUS 1 STDOUT "^$"
  STDERR "tesk-skin: no display to show the window on \\(neither WAYLAND_DISPLAY nor DISPLAY is set\\)\n$")
tesk_command_line_test(NAME tesk_skin_operand PROGRAM tesk-skin ARGS myskin
  STATUS 2 STDOUT "^$" STDERR "^tesk-skin: unexpected argument 'myskin'[^\n]*\n$")
tesk_command_line_test(NAME tesk_skin_operand_after_the_options_end PROGRAM tesk-skin
  ARGS -- --help STATUS 2 STDOUT "^$" STDERR "^tesk-skin: unexpected argument '--help'")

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

# The manual pages: roff written by hand, the version, date and folders
# filled in by CMake (nothing else to build them with).
set(TESK_DOC_INSTALL_FOLDER "${CMAKE_INSTALL_DATADIR}/doc/tesk-skin")
# roff reads "-" as a hyphen and "\-" as the minus an option or path takes.
string(REPLACE "-" "\\-" TESK_MAN_DATA_FOLDER "${CMAKE_INSTALL_FULL_DATADIR}/tesk-skin")
string(REPLACE "-" "\\-" TESK_MAN_DOC_FOLDER "${CMAKE_INSTALL_PREFIX}/${TESK_DOC_INSTALL_FOLDER}")
set(TESK_MAN_FOLDER "${CMAKE_BINARY_DIR}/man" CACHE INTERNAL "The manual pages, made from app/man")
foreach(page tesk-skin.1 tesk-skin-tool.1)
  configure_file("${CMAKE_CURRENT_SOURCE_DIR}/man/${page}.in" "${TESK_MAN_FOLDER}/${page}" @ONLY)
  install(FILES "${TESK_MAN_FOLDER}/${page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endforeach()
install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" "${CMAKE_SOURCE_DIR}/README.md"
              "${CMAKE_SOURCE_DIR}/NOTICES"
        DESTINATION "${TESK_DOC_INSTALL_FOLDER}")
