# Turns the record tables of docs/reference.md into compile-time checks of
# both widths: for the 32-bit build and for the 64-bit ones (Windows x86_64
# and the Linux host), each record's size, each field's offset, and no field
# left out: each field begins where the one before it ends, moved up only to
# its own alignment, and the record ends after its last field, moved up only
# to the record's alignment.
#   -DREFERENCE=docs/reference.md -DOUTPUT=<generated .cpp>
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${REFERENCE} lines)
set(records BOX apstring intvector myButton myStatic textedit myProgress listbox myTree CRegistryManager)
set(widths 32 64)
set(record "")
set(in_records OFF)
set(seen "")
foreach(w IN LISTS widths)
  set(code_${w} "")
endforeach()

# Closes the record being read: the bytes after its last field.
macro(close_record)
  if(record)
    if(NOT previous)
      message(FATAL_ERROR "docs/reference.md: ${record} lists no field")
    endif()
    foreach(w IN LISTS widths)
      string(APPEND code_${w} "static_assert(sizeof(${record}) == aligned(FIELD_END(${record}, ${previous}), alignof(${record})), \"docs/reference.md: ${record} has a field after ${previous}\");\n")
    endforeach()
  endif()
  set(record "")
endmacro()

foreach(line IN LISTS lines)
  if(in_records AND line MATCHES "^### ([A-Za-z]+) \\(([0-9]+) bytes; ([0-9]+) in the 64-bit builds\\)$")
    close_record()
    set(record ${CMAKE_MATCH_1})
    set(previous "")
    list(APPEND seen ${record})
    string(APPEND code_32 "\nstatic_assert(sizeof(${record}) == ${CMAKE_MATCH_2}, \"docs/reference.md: sizeof ${record}\");\n")
    string(APPEND code_64 "\nstatic_assert(sizeof(${record}) == ${CMAKE_MATCH_3}, \"docs/reference.md: sizeof ${record}\");\n")
  elseif(in_records AND line MATCHES "^### ")
    message(FATAL_ERROR "docs/reference.md: \"${line}\" does not give the record's size in both widths, as \"### name (N bytes; M in the 64-bit builds)\"")
  elseif(line MATCHES "^## ")
    close_record()
    set(in_records OFF)
    if(line STREQUAL "## Records")
      set(in_records ON)
    endif()
  elseif(record AND line MATCHES "^\\| ([0-9]+) \\| ([0-9]+) \\| `([A-Za-z]+)` \\|")
    set(field ${CMAKE_MATCH_3})
    set(offset_32 ${CMAKE_MATCH_1})
    set(offset_64 ${CMAKE_MATCH_2})
    foreach(w IN LISTS widths)
      string(APPEND code_${w} "static_assert(offsetof(${record}, ${field}) == ${offset_${w}}, \"docs/reference.md: ${record}::${field} at ${offset_${w}}\");\n")
      if(previous)
        string(APPEND code_${w} "static_assert(offsetof(${record}, ${field}) == aligned(FIELD_END(${record}, ${previous}), alignof(decltype(${record}::${field}))), \"docs/reference.md: ${record} has a field between ${previous} and ${field}\");\n")
      endif()
    endforeach()
    set(previous ${field})
  elseif(record AND line MATCHES "^\\| [0-9]+ \\|")
    message(FATAL_ERROR "docs/reference.md: a row of ${record} does not give both offsets: ${line}")
  endif()
endforeach()
close_record()
foreach(r IN LISTS records)
  if(NOT r IN_LIST seen)
    message(FATAL_ERROR "docs/reference.md gives no table for ${r}")
  endif()
endforeach()

set(code "// Generated from docs/reference.md by reference_layout.cmake.
#include \"ctlkit.h\"

#include <cstddef>

namespace {
constexpr std::size_t aligned(std::size_t n, std::size_t alignment) {
    return (n + alignment - 1) / alignment * alignment;
}
} // namespace
#define FIELD_END(record, field) (offsetof(record, field) + sizeof(record::field))

#if defined(_WIN32) && !defined(_WIN64)
${code_32}
#elif defined(_WIN64) || defined(__LP64__)
${code_64}
#else
#error \"docs/reference.md gives the layout of 32-bit Windows and of the 64-bit builds only\"
#endif
")
file(WRITE ${OUTPUT}.new "${code}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
