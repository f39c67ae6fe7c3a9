# Checks docs/hostwin.md against hostwin's headers, both ways: every
# function the headers declare, every message and every notification they
# define is named in the list (in backquotes), and every entry of the list
# ("- `Name`...") is one of them, or a generic name or a constant the headers
# define.
#   cmake -DHEADERS=<hostwin/include> -DLIST=<docs/hostwin.md> -P hostwin_list.cmake
file(GLOB_RECURSE headers ${HEADERS}/*.h)
set(functions "")
set(defined "")
foreach(header ${headers})
  file(READ ${header} text)
  # The declarations, joined over their lines first.
  string(REGEX REPLACE "\n[ ]+" " " joined "${text}")
  string(REGEX MATCHALL "HOSTWIN_(API|EXTERN_C)[^;(\n]*[ *]([A-Za-z_][A-Za-z0-9_]*)\\(" found "${joined}")
  foreach(declaration ${found})
    string(REGEX REPLACE ".*[ *]([A-Za-z_][A-Za-z0-9_]*)\\($" "\\1" name "${declaration}")
    list(APPEND functions ${name})
  endforeach()
  string(REGEX MATCHALL "\n#define [A-Za-z_][A-Za-z0-9_]*" found "\n${text}")
  foreach(definition ${found})
    string(REGEX REPLACE "\n#define " "" name "${definition}")
    list(APPEND defined ${name})
  endforeach()
endforeach()
# Messages and notifications: the names of their families, less the bounds
# of the families' ranges and the list box's answers.
set(signals "")
foreach(name ${defined})
  if(name MATCHES "^(WM|BM|EM|LB|STM|PBM|TVM|DM|CCM|BN|EN|LBN|NM|TVN)_" AND
     NOT name MATCHES "_(FIRST|LAST)$|^WM_(USER|APP|KEYFIRST|KEYLAST|MOUSEFIRST|MOUSELAST)$|^LB_(OKAY|ERR|ERRSPACE)$")
    list(APPEND signals ${name})
  endif()
endforeach()
list(REMOVE_ITEM functions __attribute__) # HOSTWIN_API itself
list(REMOVE_DUPLICATES functions)
list(REMOVE_DUPLICATES signals)

file(READ ${LIST} doc)
set(missing "")
foreach(name ${functions} ${signals})
  string(FIND "${doc}" "`${name}`" at)
  if(at EQUAL -1)
    list(APPEND missing ${name})
  endif()
endforeach()

set(unknown "")
string(REGEX MATCHALL "\n- `[A-Za-z_][A-Za-z0-9_]*`" entries "\n${doc}")
foreach(entry ${entries})
  string(REGEX REPLACE "\n- `(.*)`" "\\1" name "${entry}")
  list(FIND functions ${name} isFunction)
  list(FIND defined ${name} isDefined)
  if(isFunction EQUAL -1 AND isDefined EQUAL -1)
    list(APPEND unknown ${name})
  endif()
endforeach()

if(missing OR unknown)
  string(REPLACE ";" " " missing "${missing}")
  string(REPLACE ";" " " unknown "${unknown}")
  message(FATAL_ERROR "docs/hostwin.md is not the headers' list:\n"
    "  not in the list: ${missing}\n  listed but not in the headers: ${unknown}\n"
    "Add a line for each call, message or notification hostwin now provides, under its library.")
endif()
list(LENGTH functions f)
list(LENGTH signals s)
message(STATUS "docs/hostwin.md names all ${f} functions and ${s} messages and notifications")
