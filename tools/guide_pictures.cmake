# The guide's screenshots of the real windows (tools/guide_pictures.sh runs
# it); built with the editor, never run by the tests.
function(vorandel_guide_pictures)
  if(TARGET vorandel_gui)
    add_executable(guide_pictures ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/guide_pictures.cpp)
    target_link_libraries(guide_pictures PRIVATE vorandel_gui)
    set_target_properties(guide_pictures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vorandel_guide_pictures)
