# shapes1.bmp and shapes2.bmp, the room editor's floor and ceiling tiles, are
# drawn at build time from the ShapeTable, so the pictures always match the
# shapes the editor stores. The generator compiles the few sources it needs
# directly, so a half-finished library elsewhere never blocks it.
add_executable(make_shapes
  ${CMAKE_SOURCE_DIR}/tools/make_shapes.cpp
  ${CMAKE_SOURCE_DIR}/tools/editor_pictures.cpp
  ${CMAKE_SOURCE_DIR}/tools/editor_palette.cpp
  ${CMAKE_SOURCE_DIR}/editor/model/shape_table.cpp)
target_link_libraries(make_shapes PRIVATE Zolgraph)
set_target_properties(make_shapes PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(shapes_files ${CMAKE_BINARY_DIR}/bin/shapes1.bmp ${CMAKE_BINARY_DIR}/bin/shapes2.bmp)
add_custom_command(
  OUTPUT ${shapes_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin
  COMMAND make_shapes ${shapes_files}
  DEPENDS make_shapes
  COMMENT "Drawing shapes1.bmp and shapes2.bmp")
add_custom_target(shapes ALL DEPENDS ${shapes_files})
install(FILES ${shapes_files} DESTINATION bin)

# The editor and the tests that load the tiles read them from the program
# folder; the editor's folder is read after this one.
function(vorandel_shapes_dependencies)
  foreach(target vorandel_gui model_tests)
    if(TARGET ${target})
      add_dependencies(${target} shapes)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vorandel_shapes_dependencies)
