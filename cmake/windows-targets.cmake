# The Windows targets of cmake/windows-targets.txt, for CMake code.
#   ctlkit_windows_targets(<out>)         every target's name
#   ctlkit_windows_target(<name> <p>)     sets <p>_name, <p>_processor, <p>_preset,
#                                         <p>_toolchain, <p>_winearch and <p>_tools;
#                                         fails for an unknown name
#   ctlkit_windows_target_for(<processor> <p>)
#                                         the same, for the target of that processor
set(CTLKIT_WINDOWS_TARGETS_FILE ${CMAKE_CURRENT_LIST_DIR}/windows-targets.txt)

function(ctlkit_windows_target_rows out)
  file(STRINGS ${CTLKIT_WINDOWS_TARGETS_FILE} lines REGEX "^[^#]")
  set(rows "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+" "|" row "${line}")
    if(row)
      list(APPEND rows "${row}")
    endif()
  endforeach()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

function(ctlkit_windows_targets out)
  ctlkit_windows_target_rows(rows)
  list(TRANSFORM rows REPLACE "\\|.*" "")
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

# <column> of the row whose column <key> (0 name, 1 processor) is <value>.
macro(ctlkit_windows_target_by key value p)
  ctlkit_windows_target_rows(_rows)
  set(_found "")
  foreach(_row IN LISTS _rows)
    string(REPLACE "|" ";" _fields "${_row}")
    list(GET _fields ${key} _value)
    if(_value STREQUAL "${value}")
      set(_found "${_fields}")
    endif()
  endforeach()
  if(NOT _found)
    message(FATAL_ERROR "cmake/windows-targets.txt names no Windows target for \"${value}\"")
  endif()
  set(_i 0)
  foreach(_column name processor preset toolchain winearch tools)
    list(GET _found ${_i} ${p}_${_column})
    math(EXPR _i "${_i} + 1")
  endforeach()
endmacro()

macro(ctlkit_windows_target name p)
  ctlkit_windows_target_by(0 "${name}" ${p})
endmacro()

macro(ctlkit_windows_target_for processor p)
  ctlkit_windows_target_by(1 "${processor}" ${p})
endmacro()
