# The bare Qt window tools/bench_start.sh measures the editor's start against:
# built beside the editor, with the same Qt.
if(TARGET Qt6::Widgets)
  add_executable(start_anchor ${CMAKE_CURRENT_SOURCE_DIR}/start_anchor.cpp)
  target_link_libraries(start_anchor PRIVATE Qt6::Widgets)
endif()
