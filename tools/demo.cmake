# The bundled demo. make_demo writes synthetic base levels of the four
# versions and a demo project; make_demo_check reads back the levels that
# `vorandel --build` made from them. tools/demo.sh runs the whole road.
add_executable(make_demo ${CMAKE_CURRENT_LIST_DIR}/make_demo.cpp)
target_link_libraries(make_demo PRIVATE vorandel_builder vorandel_model trunit Zolgraph)
add_executable(make_demo_check ${CMAKE_CURRENT_LIST_DIR}/make_demo_check.cpp)
target_link_libraries(make_demo_check PRIVATE trunit)
set_target_properties(make_demo make_demo_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# With the editor built, the demo road is also a test: generate, build the
# four levels headless, read them back (in a folder of its own).
function(vorandel_demo_test)
  if(TARGET vorandel)
    add_test(NAME demo_headless_build
             COMMAND ${CMAKE_COMMAND} -E env DEMO_SKIP_BUILD=1 BUILD_DIR=${CMAKE_BINARY_DIR}
                     DEMO_DIR=${CMAKE_BINARY_DIR}/demo-test bash ${CMAKE_SOURCE_DIR}/tools/demo.sh)
    add_dependencies(make_demo_check make_demo vorandel floor_dat)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vorandel_demo_test)
