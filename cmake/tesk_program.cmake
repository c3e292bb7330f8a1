# The program folder: the executables with the default skin (skin/, wav/)
# beside them. The build lays it out in ${TESK_DIST_DIR}; `cmake --install`
# puts the executables under the prefix at ${TESK_INSTALL_FOLDER} and the
# default skin at ${TESK_DATA_INSTALL_FOLDER}:
#   Linux:   <prefix>/lib/tesk-skin/{tesk-skin,tesk-skin-tool,tesk-sound.so},
#            each program with a command <prefix>/bin/<name> -> ../lib/tesk-skin/<name>,
#            and the skin in <prefix>/share/tesk-skin/{skin/,wav/}: architecture-
#            independent data, read by the program when its own folder has no
#            skin (hosts/files/skin_home.h)
#   Windows: <prefix>/{Tesk-Skin.exe,skin\,wav\}, the folder to copy
include(GNUInstallDirs)
if(TESK_WINDOWS)
  set(TESK_INSTALL_FOLDER ".")
  set(TESK_DATA_INSTALL_FOLDER ".")
  set(TESK_DATA_FROM_PROGRAM_FOLDER "")
else()
  set(TESK_INSTALL_FOLDER "${CMAKE_INSTALL_LIBDIR}/tesk-skin")
  set(TESK_DATA_INSTALL_FOLDER "${CMAKE_INSTALL_DATADIR}/tesk-skin")
  # Relative, so that the installed tree works under any prefix, DESTDIR or
  # dpkg --root; a copy of the program folder elsewhere brings its own skin.
  file(RELATIVE_PATH TESK_DATA_FROM_PROGRAM_FOLDER
       "${CMAKE_INSTALL_FULL_LIBDIR}/tesk-skin" "${CMAKE_INSTALL_FULL_DATADIR}/tesk-skin")
endif()
configure_file("${CMAKE_CURRENT_LIST_DIR}/tesk_layout.h.in"
               "${CMAKE_BINARY_DIR}/generated/tesk_layout.h" @ONLY)

# Copies the default skin into ${TESK_DIST_DIR} (again whenever one of its
# files changes) and installs it; done once, for every program of the folder.
function(tesk_program_folder)
  if(TARGET tesk_program_folder)
    return()
  endif()
  set(root "${CMAKE_SOURCE_DIR}/install")
  file(GLOB files CONFIGURE_DEPENDS "${root}/skin/*" "${root}/wav/*")
  set(outputs)
  foreach(source IN LISTS files)
    file(RELATIVE_PATH relative "${root}" "${source}")
    set(target_file "${TESK_DIST_DIR}/${relative}")
    add_custom_command(OUTPUT "${target_file}"
      COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${source}" "${target_file}"
      DEPENDS "${source}"
      COMMENT "Laying out ${relative}"
      VERBATIM)
    list(APPEND outputs "${target_file}")
  endforeach()
  add_custom_target(tesk_program_folder ALL DEPENDS ${outputs})
  install(DIRECTORY "${root}/skin" "${root}/wav" DESTINATION "${TESK_DATA_INSTALL_FOLDER}")
endfunction()

# tesk_program(<target>): an executable of the program folder. It is built
# into ${TESK_DIST_DIR} beside the skin and installed into the folder (on
# Linux with its command in <bindir>); `cmake --install --strip` strips it.
function(tesk_program target)
  tesk_program_folder()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${TESK_DIST_DIR}")
  add_dependencies(${target} tesk_program_folder)
  install(TARGETS ${target} RUNTIME DESTINATION "${TESK_INSTALL_FOLDER}")
  if(NOT TESK_WINDOWS)
    install(CODE "
      set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
      set(program \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TESK_INSTALL_FOLDER}/$<TARGET_FILE_NAME:${target}>\")
      file(MAKE_DIRECTORY \"\${bin}\")
      file(RELATIVE_PATH link_target \"\${bin}\" \"\${program}\")
      file(CREATE_LINK \"\${link_target}\" \"\${bin}/$<TARGET_FILE_NAME:${target}>\" SYMBOLIC)
      message(STATUS \"Installing: \${bin}/$<TARGET_FILE_NAME:${target}> -> \${link_target}\")
    ")
  endif()
endfunction()
