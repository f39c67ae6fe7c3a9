# ctlkit_add_resources(<target> <file.rc>...): compiles resource scripts into
# a program or shared library, so that FindResourceA, LoadBitmapA,
# LoadStringA and the dialog functions find them in its module. On Windows
# the toolchain's resource compiler does it; on the host MinGW-w64's windres
# writes the same .res file, which is placed in the target as data that
# hostwin reads. The files an .rc names in quotes (bitmaps, icons, headers)
# beside it rebuild the resources when they change.
set(_ctlkit_resources_dir ${CMAKE_CURRENT_LIST_DIR})
if(NOT WIN32)
  find_program(CTLKIT_WINDRES NAMES i686-w64-mingw32-windres x86_64-w64-mingw32-windres windres
    DOC "MinGW-w64's resource compiler, for ctlkit_add_resources")
endif()

function(ctlkit_add_resources target)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "ctlkit_add_resources: no target ${target}")
  endif()
  get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
  if(WIN32 AND NOT "RC" IN_LIST languages)
    message(FATAL_ERROR "ctlkit_add_resources: call enable_language(RC) first")
  endif()
  if(NOT WIN32 AND NOT CTLKIT_WINDRES)
    message(FATAL_ERROR "ctlkit_add_resources: windres not found (Debian: binutils-mingw-w64-i686)")
  endif()
  # The generated code is C where the project compiles C, else C++.
  if("C" IN_LIST languages)
    set(extension c)
  else()
    set(extension cpp)
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/ctlkit_resources/${target})
  foreach(rc IN LISTS ARGN)
    get_filename_component(rc "${rc}" ABSOLUTE)
    get_filename_component(rc_dir "${rc}" DIRECTORY)
    get_filename_component(rc_name "${rc}" NAME_WE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${rc})
    file(READ ${rc} script)
    string(REGEX MATCHALL "\"[^\"\n]+\"" quoted "${script}")
    set(depends ${rc})
    foreach(name IN LISTS quoted)
      string(REPLACE "\"" "" name "${name}")
      if(EXISTS ${rc_dir}/${name} AND NOT IS_DIRECTORY ${rc_dir}/${name})
        list(APPEND depends ${rc_dir}/${name})
      endif()
    endforeach()
    if(WIN32)
      target_sources(${target} PRIVATE ${rc})
      set_property(SOURCE ${rc} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS ${depends})
      target_include_directories(${target} PRIVATE ${rc_dir})
    else()
      set(res ${out}/${rc_name}.res)
      set(code ${out}/${rc_name}.res.${extension})
      add_custom_command(OUTPUT ${res}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
        COMMAND ${CTLKIT_WINDRES} -O res -I ${rc_dir} -i ${rc} -o ${res}
        WORKING_DIRECTORY ${rc_dir} DEPENDS ${depends} VERBATIM
        COMMENT "Compiling the resources of ${rc_name}.rc")
      add_custom_command(OUTPUT ${code}
        COMMAND ${CMAKE_COMMAND} -DRES=${res} -DOUT=${code} -DNAME=${rc_name}.rc
          -P ${_ctlkit_resources_dir}/ctlkit-embed-resources.cmake
        DEPENDS ${res} ${_ctlkit_resources_dir}/ctlkit-embed-resources.cmake VERBATIM)
      target_sources(${target} PRIVATE ${code})
    endif()
  endforeach()
  if(NOT WIN32)
    if(TARGET ctlkit::hostwin)
      target_link_libraries(${target} PRIVATE ctlkit::hostwin)
    else()
      target_link_libraries(${target} PRIVATE hostwin::hostwin)
    endif()
  endif()
endfunction()
