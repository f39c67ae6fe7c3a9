# Installs the build tree into a scratch prefix, then configures, builds and
# runs the client project against it through find_package(ctlkit).
#   -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... [-DTOOLCHAIN=...] [-DEMULATOR=...]
#   [-DCXX_FLAGS=...] [-DLINKER_FLAGS=...]
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}\n${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# The version file: a request for 1.0 (or 1, or this very version) finds
# this 1.x; one for a later minor version or another major is refused.
file(STRINGS ${SOURCE_DIR}/include/ctlkit.h version REGEX "^#define CTLKIT_VERSION \"")
string(REGEX REPLACE ".*\"(.*)\"" "\\1" version "${version}")
foreach(request 1.0:found 1:found ${version}:found 1.1:refused 2.0:refused 0.9:refused)
  string(REPLACE ":" ";" request "${request}")
  list(GET request 0 wanted)
  list(GET request 1 expected)
  set(dir ${WORK_DIR}/version-${wanted})
  file(WRITE ${dir}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(version_request LANGUAGES NONE)
find_package(ctlkit ${wanted} CONFIG QUIET PATHS ${prefix} NO_DEFAULT_PATH)
if(ctlkit_FOUND)
  message(STATUS \"found \${ctlkit_VERSION}\")
else()
  message(STATUS \"refused, having considered \${ctlkit_CONSIDERED_VERSIONS}\")
endif()
")
  run(${CMAKE_COMMAND} -S ${dir} -B ${dir}/build)
  if(expected STREQUAL "found")
    set(answer "found ${version}")
  else()
    set(answer "refused, having considered ${version}")
  endif()
  string(FIND "${last_output}" "${answer}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "find_package(ctlkit ${wanted}): expected \"${answer}\", got:\n${last_output}")
  endif()
endforeach()
set(configure ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/package/client -B ${WORK_DIR}/build
  -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}")
if(TOOLCHAIN)
  list(APPEND configure --toolchain ${TOOLCHAIN})
endif()
run(${configure})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
if(EMULATOR)
  if(NOT DEFINED ENV{WINEPREFIX})
    set(ENV{WINEPREFIX} ${BUILD_DIR}/wineprefix) # the suite's own, already booted
  endif()
  run(${EMULATOR} ${WORK_DIR}/build/client.exe)
else()
  run(${WORK_DIR}/build/client)
endif()
message(STATUS "${last_output}")
