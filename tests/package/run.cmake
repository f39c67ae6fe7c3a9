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
