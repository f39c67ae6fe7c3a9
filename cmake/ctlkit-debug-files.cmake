# Separate debug files (CTLKIT_DEBUG_FILES, for the packages): each
# installed binary keeps its code and names its debug file in a
# .gnu_debuglink section, which debuggers follow. On Linux the debug file is
# in .debug/ beside the binary, on Windows beside it.
option(CTLKIT_DEBUG_FILES "Install the binaries stripped, each with a separate debug file" OFF)
if(CTLKIT_DEBUG_FILES)
  add_compile_options(-g)
endif()

# ctlkit_install_debug_file(<target> <destination>): once the target's file
# is installed in <destination>, moves its debug information out.
function(ctlkit_install_debug_file target destination)
  if(NOT CTLKIT_DEBUG_FILES)
    return()
  endif()
  if(WIN32)
    set(debug_dir .)
  else()
    set(debug_dir .debug)
  endif()
  install(CODE "
    set(binary \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\")
    set(debug_file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/${debug_dir}/$<TARGET_FILE_NAME:${target}>.debug\")
    get_filename_component(debug_folder \"\${debug_file}\" DIRECTORY)
    file(MAKE_DIRECTORY \"\${debug_folder}\")
    foreach(step
        \"${CMAKE_OBJCOPY};--only-keep-debug;\${binary};\${debug_file}\"
        \"${CMAKE_STRIP};--strip-all;\${binary}\"
        \"${CMAKE_OBJCOPY};--add-gnu-debuglink=\${debug_file};\${binary}\")
      execute_process(COMMAND \${step} RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR \"could not move the debug information out of \${binary}\")
      endif()
    endforeach()
    file(CHMOD \"\${debug_file}\" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    message(STATUS \"Debug file: \${debug_file}\")")
endfunction()
