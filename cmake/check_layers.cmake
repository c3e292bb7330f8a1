# The include layering, checked over the sources: a layer may include only
# itself and the layers below it.
#
#   forms  <-  frame  <-  window  <-  iconmenu           (the core)
#   forms' host contract  <-  hosts/files  <-  hosts/wave  <-  hosts/qt, hosts/win32
#                                                             (a host sees no handler's names)
#   forms  <-  hosts/qtimage  <-  hosts/headless         (the test host drives the runtime)
#
# app/, tests/, bench/ and tools/ sit on top and may include anything. A file that
# breaks the rule fails the build with a line naming it, the include and what
# its layer may include.
#
# Run as a script (cmake -DTESK_SOURCE_DIR=... -P check_layers.cmake) or
# include()d with TESK_SOURCE_DIR set.

# What a host of a real platform may include of the core: the host contract,
# the events interface and the vocabulary they speak in. The handlers' layer
# (forms/runtime.h, forms/gdi.h, ...) holds names the platform's own headers
# make macros of.
set(tesk_host_contract
  forms/host.h forms/host_events.h forms/vocabulary.h forms/image.h forms/region.h
  forms/units.h forms/color.h forms/runtime_error.h forms/device_scale.h)

# Each layer, with the include prefixes (or whole paths) it may use.
set(tesk_layers
  forms frame window iconmenu hosts/files hosts/wave hosts/headless hosts/qtimage hosts/qt
  hosts/win32)
set(tesk_layer_forms forms/)
set(tesk_layer_frame forms/ frame/)
set(tesk_layer_window forms/ frame/ window/)
set(tesk_layer_iconmenu forms/ frame/ window/ iconmenu/ tesk_version.h)
# The hosts' file reading has a Windows half: it takes <windows.h> the one way
# the Windows host does.
set(tesk_layer_hosts/files ${tesk_host_contract} hosts/files/ hosts/win32/windows_api.h)
set(tesk_layer_hosts/wave ${tesk_host_contract} hosts/files/ hosts/wave/)
set(tesk_layer_hosts/qtimage ${tesk_host_contract} hosts/files/ hosts/qtimage/)
set(tesk_layer_hosts/headless forms/ hosts/files/ hosts/wave/ hosts/qtimage/ hosts/headless/)
set(tesk_layer_hosts/qt ${tesk_host_contract} hosts/files/ hosts/wave/ hosts/qtimage/ hosts/qt/)
set(tesk_layer_hosts/win32 ${tesk_host_contract} hosts/files/ hosts/wave/ hosts/win32/)

function(tesk_check_layers source_dir)
  set(violations)
  foreach(layer IN LISTS tesk_layers)
    file(GLOB_RECURSE files RELATIVE "${source_dir}" "${source_dir}/${layer}/*.h"
         "${source_dir}/${layer}/*.cpp")
    foreach(file IN LISTS files)
      file(STRINGS "${source_dir}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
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
  endforeach()
  if(violations)
    list(JOIN violations "\n" text)
    message(FATAL_ERROR "Layering broken: a layer includes a higher one.\n${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  tesk_check_layers("${TESK_SOURCE_DIR}")
endif()
