# nav_rules: a rule checker for navigation data, run by hand over retail
# levels and the kit's builds (never part of the tests' road to game data).
add_library(nav_rules_lib STATIC ${CMAKE_CURRENT_LIST_DIR}/nav_rules/nav_rules.cpp)
target_link_libraries(nav_rules_lib PUBLIC trunit)
add_executable(nav_rules ${CMAKE_CURRENT_LIST_DIR}/nav_rules/main.cpp)
target_link_libraries(nav_rules PRIVATE nav_rules_lib)
set_target_properties(nav_rules PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_executable(make_nav_projects ${CMAKE_CURRENT_LIST_DIR}/nav_rules/make_nav_projects.cpp)
target_link_libraries(make_nav_projects PRIVATE vorandel_builder vorandel_model trunit)
set_target_properties(make_nav_projects PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
if(TARGET test_support)
  vorandel_gtests(nav_rules_tests ${CMAKE_CURRENT_LIST_DIR}/nav_rules/tests
                  LINKS nav_rules_lib vorandel_builder test_support)
  target_include_directories(nav_rules_tests PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/builder/tests)
endif()
