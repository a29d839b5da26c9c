# wandlight_registration(TARGET NAMESPACE FUNCTION SOURCES...): compiles into TARGET a
# generated NAMESPACE::FUNCTION() that registers every STAGE_REGISTER type of SOURCES. It is
# generated again whenever a source changes, so new components need no list of their own.
function(wandlight_registration target namespace function)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_register_types.cpp)
  string(REPLACE ";" "\\;" source_list "${ARGN}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DNAMESPACE=${namespace} -DFUNCTION=${function}
            "-DSOURCES=${source_list}" -P ${CMAKE_SOURCE_DIR}/cmake/generate_registration.cmake
    DEPENDS ${ARGN} ${CMAKE_SOURCE_DIR}/cmake/generate_registration.cmake
    COMMENT "Listing the registered types of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
