# Runs the registration list generator on the fixtures and checks what it writes
# (cmake -DSOURCE_DIR=... -DWORK_DIR=... -P this).
set(generator ${SOURCE_DIR}/cmake/generate_registration.cmake)
set(fixtures ${SOURCE_DIR}/tests/structure/registration_fixtures)
set(out ${WORK_DIR}/registration_test_nested.cpp)
file(REMOVE ${out})
execute_process(COMMAND ${CMAKE_COMMAND} -DOUTPUT=${out} -DNAMESPACE=wl -DFUNCTION=RegisterTypes
                        -DSOURCES=${fixtures}/nested.cpp.txt -P ${generator}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generator failed on nested.cpp.txt")
endif()
file(READ ${out} text)
foreach(expected "::wl::lv1::StageRegister_Inner();" "::wl::StageRegister_Outer();"
                 "::wl::lv2::StageRegister_Deep();" "void RegisterTypes() {")
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no '${expected}' in:\n${text}")
  endif()
endforeach()
string(FIND "${text}" "NotAType" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "a STAGE_REGISTER in a comment was listed:\n${text}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DOUTPUT=${WORK_DIR}/registration_test_anonymous.cpp
                        -DNAMESPACE=wl -DFUNCTION=RegisterTypes
                        -DSOURCES=${fixtures}/anonymous.cpp.txt -P ${generator}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "STAGE_REGISTER\\(Hidden\\) must be in a named namespace")
  message(FATAL_ERROR "a type in an anonymous namespace was not refused: ${err}")
endif()
