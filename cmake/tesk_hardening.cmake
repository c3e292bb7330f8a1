# Hardening of the Linux binaries in optimised builds (Release,
# RelWithDebInfo, MinSizeRel): the stack protector, FORTIFY_SOURCE (which
# needs the optimiser), and full RELRO (read-only relocations bound at load,
# -z relro -z now). PIE comes with the position-independent code that Qt
# asks for. TESK_HARDENING=OFF leaves them all out.
#
# A packager's own flags win: each item is left out when CXXFLAGS or LDFLAGS
# (CMAKE_CXX_FLAGS, CMAKE_*_LINKER_FLAGS) already say anything about it, so
# a distribution's -D_FORTIFY_SOURCE=3 or -fno-stack-protector is the only
# one on the command line. The sanitizer and fuzz builds take none: their
# run-time checks replace these and FORTIFY hides faults from them.
option(TESK_HARDENING "Harden the optimised Linux binaries" ON)

function(tesk_hardening)
  if(NOT TESK_HARDENING OR TESK_WINDOWS OR TESK_SANITIZE OR TESK_FUZZ)
    return()
  endif()
  set(compile_given "${CMAKE_CXX_FLAGS}")
  set(link_given "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_SHARED_LINKER_FLAGS} ${CMAKE_MODULE_LINKER_FLAGS}")
  foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
    string(APPEND compile_given " ${CMAKE_CXX_FLAGS_${config}}")
    string(APPEND link_given " ${CMAKE_EXE_LINKER_FLAGS_${config}} ${CMAKE_SHARED_LINKER_FLAGS_${config}}"
           " ${CMAKE_MODULE_LINKER_FLAGS_${config}}")
  endforeach()
  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  set(added)
  if(NOT compile_given MATCHES "stack-protector")
    add_compile_options("$<${optimised}:-fstack-protector-strong>")
    list(APPEND added -fstack-protector-strong)
  endif()
  if(NOT compile_given MATCHES "_FORTIFY_SOURCE")
    add_compile_options("$<${optimised}:-D_FORTIFY_SOURCE=2>")
    list(APPEND added -D_FORTIFY_SOURCE=2)
  endif()
  if(NOT link_given MATCHES "relro")
    add_link_options("$<${optimised}:LINKER:-z,relro>")
    list(APPEND added -z,relro)
  endif()
  if(NOT link_given MATCHES "z,now|z now|bindnow")
    add_link_options("$<${optimised}:LINKER:-z,now>")
    list(APPEND added -z,now)
  endif()
  if(added)
    list(JOIN added " " text)
    message(STATUS "Hardening the optimised builds: ${text}")
  endif()
endfunction()
tesk_hardening()
