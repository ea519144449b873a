# paleta.bmp, the editor's palette, is generated from tools/editor_palette.cpp
# into the program folder at build time and installed beside the programs.
add_executable(make_palette ${CMAKE_CURRENT_LIST_DIR}/make_palette.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/editor_pictures.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/editor_palette.cpp
                            ${CMAKE_SOURCE_DIR}/editor/model/shape_table.cpp)
target_link_libraries(make_palette PRIVATE Zolgraph)
set_target_properties(make_palette PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(VORANDEL_PALETTE_BMP ${CMAKE_BINARY_DIR}/bin/paleta.bmp)
add_custom_command(OUTPUT ${VORANDEL_PALETTE_BMP}
                   COMMAND make_palette ${VORANDEL_PALETTE_BMP}
                   DEPENDS make_palette
                   COMMENT "Generating paleta.bmp")
add_custom_target(palette ALL DEPENDS ${VORANDEL_PALETTE_BMP})
install(FILES ${VORANDEL_PALETTE_BMP} DESTINATION bin)

# The programs are defined in folders added after this one; install them once
# every folder has been read.
function(vorandel_install_programs)
  # vorandel loads its editor module from its own folder.
  foreach(program vorandel vorandel_editor karvelt)
    if(TARGET ${program})
      install(TARGETS ${program} DESTINATION bin)
    endif()
  endforeach()
  # The editor and its Qt tests read paleta.bmp (and a build floor.dat) from
  # the program folder.
  if(TARGET vorandel_gui)
    add_dependencies(vorandel_gui palette)
    if(TARGET floor_dat)
      add_dependencies(vorandel_gui floor_dat)
    endif()
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vorandel_install_programs)
