# The waybill list: query and fill of the offscreen window against a bare
# query loop over the same rows.
find_package(GTest REQUIRED)
add_executable(list_bench ${CMAKE_CURRENT_SOURCE_DIR}/bench_list.cpp)
target_link_libraries(list_bench PRIVATE pellix_gui GTest::gtest)
target_include_directories(list_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/app ${CMAKE_SOURCE_DIR}/tests/support)
target_compile_definitions(list_bench PRIVATE
  PELLIX_INSTALL_DIR="${CMAKE_SOURCE_DIR}/install"
  PELLIX_RESOURCE_FILE="${PELLIX_RESOURCE_FILE}")
add_dependencies(list_bench pellix_resources)
