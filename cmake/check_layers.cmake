# The include layering, checked over every C and C++ source of the tree: each
# folder of sources belongs to a layer, and a layer may include only what its
# entry below names.
#
#   forms  <-  frame  <-  window  <-  iconmenu           (the core)
#   forms' host contract  <-  hosts/files  <-  hosts/wave  <-  hosts/qt, hosts/win32
#                                                             (a host sees no handler's names)
#   forms  <-  hosts/qtimage  <-  hosts/headless         (the windowless host drives the runtime)
#   app: one main() per host, over the core and the hosts
#   tools/skin_tool: the core, the windowless host and the hosts' readers, no host's window
#   tests/..., bench/...: what each suite drives (see their entries)
#
# A file belongs to the layer of the longest layer folder it lies in. A file in
# a folder of no layer, and a file that includes what its layer may not, fail
# the build with a line naming the file and what to do.
#
# A quoted include without a folder ("bmp_builder.h") names a file of the
# including file's own folder when one is there; otherwise (a generated
# header such as tesk_version.h) it must be allowed like any other.
#
# Run as a script (cmake -DTESK_SOURCE_DIR=... [-DTESK_BINARY_DIR=...] -P
# check_layers.cmake) or include()d and called as tesk_check_layers(SOURCE [BINARY]).

# What a host of a real platform may include of the core: the host contract,
# the events interface and the vocabulary they speak in. The handlers' layer
# (forms/runtime.h, forms/gdi.h, ...) holds names the platform's own headers
# make macros of.
set(tesk_host_contract
  forms/host.h forms/host_events.h forms/vocabulary.h forms/image.h forms/region.h
  forms/units.h forms/color.h forms/runtime_error.h forms/device_scale.h forms/accessibility.h
  forms/keyboard.h forms/request_answers.h forms/window_edges.h)

# The program as a whole, for what sits on top of it.
set(tesk_core forms/ frame/ window/ iconmenu/ tesk_version.h)
set(tesk_readers hosts/files/ hosts/wave/ hosts/qtimage/)
# The parts of the real hosts that read and draw without a window: the skin
# tool judges and draws a skin with them, as the program would.
set(tesk_host_readers
  hosts/qt/text_renderer.h hosts/qt/executable_folder.h
  hosts/win32/app_info.h hosts/win32/bitmap_loader.h hosts/win32/text_renderer.h
  hosts/win32/utf.h hosts/win32/windows_api.h hosts/win32/winmm_api.h)

# Each layer (a folder), with the include prefixes (or whole paths) it may use.
set(tesk_layers
  forms frame window iconmenu
  hosts/files hosts/wave hosts/qtimage hosts/headless hosts/qt hosts/qt/tests hosts/win32
  app tools/skin_tool tools/skin_tool/tests
  tests/unit tests/fuzz tests/e2e/common tests/e2e/linux tests/e2e/wine tests/e2e/wine/windows
  bench bench/windows)

set(tesk_layer_forms forms/)
set(tesk_layer_frame forms/ frame/)
set(tesk_layer_window forms/ frame/ window/)
set(tesk_layer_iconmenu forms/ frame/ window/ iconmenu/ tesk_version.h)
# The hosts' file reading has a Windows half: it takes <windows.h> the one way
# the Windows host does.
set(tesk_layer_hosts/files ${tesk_host_contract} hosts/files/ hosts/win32/windows_api.h)
set(tesk_layer_hosts/wave ${tesk_host_contract} hosts/files/ hosts/wave/)
set(tesk_layer_hosts/qtimage ${tesk_host_contract} hosts/files/ hosts/qtimage/)
set(tesk_layer_hosts/headless forms/ ${tesk_readers} hosts/headless/)
set(tesk_layer_hosts/qt ${tesk_host_contract} hosts/files/ hosts/wave/ hosts/qtimage/ hosts/qt/)
set(tesk_layer_hosts/qt/tests forms/ ${tesk_readers} hosts/qt/)
set(tesk_layer_hosts/win32 ${tesk_host_contract} hosts/files/ hosts/wave/ hosts/win32/)
# One main() per host: the program over its host.
# tesk_layout.h: where the installed default skin lies (cmake/tesk_program.cmake).
set(tesk_layer_app ${tesk_core} hosts/ app/ tesk_layout.h)
set(tesk_layer_tools/skin_tool
  ${tesk_core} app/program.h ${tesk_readers} hosts/headless/ ${tesk_host_readers}
  tesk_layout.h tools/skin_tool/)
set(tesk_layer_tools/skin_tool/tests ${tesk_layer_tools/skin_tool} tools/skin_tool/tests/)
# The unit tests run the program on the windowless host, never a real one.
set(tesk_layer_tests/unit ${tesk_core} app/program.h ${tesk_readers} hosts/headless/ tests/unit/)
set(tesk_layer_tests/fuzz ${tesk_layer_tests/unit} tests/fuzz/)
set(tesk_layer_tests/e2e/common forms/ tests/e2e/common/)
# The end-to-end suites' helpers: the headless composite to compare the real
# window with, the Windows programs that ask Wine what GDI does, and the
# Windows program with test hooks (the program itself, as shipped).
set(tesk_layer_tests/e2e/linux
  ${tesk_core} app/ ${tesk_readers} hosts/headless/ hosts/qt/ tests/e2e/common/ tests/e2e/linux/)
set(tesk_layer_tests/e2e/wine forms/ tests/e2e/common/ tests/e2e/wine/)
set(tesk_layer_tests/e2e/wine/windows
  ${tesk_core} app/program.h hosts/win32/ tests/e2e/common/ tests/e2e/wine/)
# The benchmarks measure the program as shipped, on every host.
set(tesk_layer_bench ${tesk_core} app/ hosts/ bench/)
set(tesk_layer_bench/windows ${tesk_core} app/ hosts/ bench/windows/)

# The layer a file belongs to: the longest layer folder it lies in, or "".
function(tesk_layer_of file out)
  set(best "")
  string(LENGTH "" best_length)
  foreach(layer IN LISTS tesk_layers)
    string(FIND "${file}" "${layer}/" at)
    string(LENGTH "${layer}" length)
    if(at EQUAL 0 AND length GREATER best_length)
      set(best "${layer}")
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The C and C++ sources of the tree, relative to it, without the build trees:
# build/ and dist/ (the folders .gitignore names), any top folder holding a
# CMake cache (cmake -B out), and `binary_dir` when it lies inside the source.
# Only the top folders that remain are searched, never following a link
# (a Wine prefix in a build tree links to the whole file system).
function(tesk_sources source_dir binary_dir out)
  cmake_policy(PUSH)
  cmake_policy(SET CMP0009 NEW)
  set(patterns *.h *.hpp *.c *.cc *.cpp)
  set(skipped build dist .git)
  if(binary_dir)
    file(RELATIVE_PATH inside "${source_dir}" "${binary_dir}")
    string(REGEX MATCH "^[^/]+" inside_top "${inside}")
    if(NOT inside MATCHES "^\\.\\." AND NOT inside STREQUAL "")
      list(APPEND skipped "${inside_top}")
    endif()
  endif()
  set(globs)
  foreach(pattern IN LISTS patterns)
    list(APPEND globs "${source_dir}/${pattern}")
  endforeach()
  file(GLOB files RELATIVE "${source_dir}" ${globs})
  file(GLOB tops RELATIVE "${source_dir}" LIST_DIRECTORIES true "${source_dir}/*")
  foreach(top IN LISTS tops)
    if(NOT IS_DIRECTORY "${source_dir}/${top}" OR IS_SYMLINK "${source_dir}/${top}")
      continue()
    endif()
    list(FIND skipped "${top}" at)
    if(NOT at EQUAL -1 OR EXISTS "${source_dir}/${top}/CMakeCache.txt")
      continue()
    endif()
    set(globs)
    foreach(pattern IN LISTS patterns)
      list(APPEND globs "${source_dir}/${top}/${pattern}")
    endforeach()
    file(GLOB_RECURSE found RELATIVE "${source_dir}" ${globs})
    list(APPEND files ${found})
  endforeach()
  cmake_policy(POP)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

function(tesk_check_layers source_dir)
  set(binary_dir "${ARGV1}")
  tesk_sources("${source_dir}" "${binary_dir}" files)
  set(violations)
  set(unplaced)
  foreach(file IN LISTS files)
    tesk_layer_of("${file}" layer)
    get_filename_component(folder "${file}" DIRECTORY)
    if(layer STREQUAL "")
      list(FIND unplaced "${folder}" seen)
      if(seen EQUAL -1)
        list(APPEND unplaced "${folder}")
        list(APPEND violations "  ${folder}/ (${file}) belongs to no layer: add the folder to \
tesk_layers in cmake/check_layers.cmake, with what it may include")
      endif()
      continue()
    endif()
    file(STRINGS "${source_dir}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
      if(NOT included MATCHES "/" AND EXISTS "${source_dir}/${folder}/${included}")
        continue()  # a file of its own folder
      endif()
      set(allowed FALSE)
      foreach(prefix IN LISTS tesk_layer_${layer})
        string(FIND "${included}" "${prefix}" at)
        if(at EQUAL 0)
          set(allowed TRUE)
          break()
        endif()
      endforeach()
      if(NOT allowed)
        list(JOIN tesk_layer_${layer} " " may)
        list(APPEND violations
             "  ${file} includes \"${included}\": ${layer}/ may include only ${may}")
      endif()
    endforeach()
  endforeach()
  if(violations)
    list(JOIN violations "\n" text)
    message(FATAL_ERROR "Layering broken: a layer includes a higher one, "
                        "or a folder of sources has no layer.\n${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  tesk_check_layers("${TESK_SOURCE_DIR}" "${TESK_BINARY_DIR}")
endif()
