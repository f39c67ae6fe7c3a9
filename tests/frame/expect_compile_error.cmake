# Builds a target that must not compile and checks that the compiler says why.
#   -DBUILD_DIR=<build tree> -DTARGET=<target> -DEXPECT=<regex>[;<regex>...]
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "${TARGET} compiled; it must not")
endif()
foreach(reason IN LISTS EXPECT)
  if(NOT "${out}${err}" MATCHES "${reason}")
    message(FATAL_ERROR "${TARGET} failed, but not with \"${reason}\":\n${out}\n${err}")
  endif()
endforeach()
message(STATUS "${TARGET} does not compile, as expected")
