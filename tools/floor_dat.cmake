# floor.dat: the prepared floor data every build reads from the editor's
# folder. Made at build time from the builder's own tables, so it cannot drift
# from the shapes the geometry uses. The generator compiles the few sources it
# needs directly, so a half-finished library elsewhere never blocks it.
add_executable(make_floor_dat
  ${CMAKE_SOURCE_DIR}/tools/make_floor_dat.cpp
  ${CMAKE_SOURCE_DIR}/builder/floor_dat.cpp
  ${CMAKE_SOURCE_DIR}/editor/model/shape_table.cpp
  ${CMAKE_SOURCE_DIR}/level/file_io.cpp
  ${CMAKE_SOURCE_DIR}/level/memory.cpp
  ${CMAKE_SOURCE_DIR}/level/temp_file.cpp)
set_target_properties(make_floor_dat PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(floor_dat_file ${CMAKE_BINARY_DIR}/bin/floor.dat)
add_custom_command(
  OUTPUT ${floor_dat_file}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin
  COMMAND make_floor_dat ${floor_dat_file}
  DEPENDS make_floor_dat
  COMMENT "Writing floor.dat")
add_custom_target(floor_dat ALL DEPENDS ${floor_dat_file})
install(FILES ${floor_dat_file} DESTINATION bin)

# The builder's tests read the file the build wrote.
if(TARGET builder_tests)
  add_dependencies(builder_tests floor_dat)
endif()
