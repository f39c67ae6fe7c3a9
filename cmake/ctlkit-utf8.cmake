# ctlkit_use_utf8(<target>): the program's A calls take and give UTF-8, on
# Windows as on the host. On Windows the program gets an application
# manifest whose activeCodePage is UTF-8 (utf8.manifest beside this file);
# a manifest that the program already lists among its sources (a .manifest
# file) gets the setting added instead. Windows 10 1903 and later honour it;
# older ones ignore it and keep the system's ANSI code page. On the host,
# whose code page is always UTF-8, it does nothing.
set(CTLKIT_UTF8_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/utf8.manifest)

function(ctlkit_use_utf8 target)
  if(NOT WIN32)
    return()
  endif()
  set(element "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>")
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.utf8.manifest)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.manifest$")
  list(LENGTH sources count)
  if(count GREATER 1)
    message(FATAL_ERROR "ctlkit_use_utf8(${target}): the target lists more than one manifest: ${sources}")
  elseif(count EQUAL 1)
    get_source_file_property(own ${sources} LOCATION)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${own})
    # The program's own manifest goes in through ours, not beside it.
    set_source_files_properties(${sources} PROPERTIES HEADER_FILE_ONLY ON)
    file(READ ${own} text)
    if(text MATCHES "<activeCodePage")
      # The program chose a code page itself: its choice stands.
    elseif(text MATCHES "<windowsSettings[^>]*>")
      string(REGEX REPLACE "(<windowsSettings[^>]*>)" "\\1\n      ${element}" text "${text}")
    elseif(text MATCHES "</assembly>")
      string(REPLACE "</assembly>" "  <application xmlns=\"urn:schemas-microsoft-com:asm.v3\">
    <windowsSettings>
      ${element}
    </windowsSettings>
  </application>
</assembly>" text "${text}")
    else()
      message(FATAL_ERROR "ctlkit_use_utf8(${target}): ${own} is no application manifest (no </assembly>)")
    endif()
    file(WRITE ${manifest}.in "${text}")
    configure_file(${manifest}.in ${manifest} COPYONLY)
  else()
    configure_file(${CTLKIT_UTF8_MANIFEST} ${manifest} COPYONLY)
  endif()
  # Resource 1 of type 24 (RT_MANIFEST) is the one a program starts with.
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.utf8.rc)
  file(WRITE ${rc}.in "1 24 \"${manifest}\"\n")
  configure_file(${rc}.in ${rc} COPYONLY)
  if(NOT CMAKE_RC_COMPILER)
    message(FATAL_ERROR "ctlkit_use_utf8(${target}): no resource compiler (CMAKE_RC_COMPILER); the toolchain file sets it")
  endif()
  set(object ${CMAKE_CURRENT_BINARY_DIR}/${target}.utf8.res.obj)
  add_custom_command(OUTPUT ${object}
    COMMAND ${CMAKE_RC_COMPILER} -O coff -i ${rc} -o ${object}
    DEPENDS ${rc} ${manifest}
    COMMENT "Manifest with the UTF-8 code page for ${target}" VERBATIM)
  set_source_files_properties(${object} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
  target_sources(${target} PRIVATE ${object})
endfunction()
