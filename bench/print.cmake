# print_bench: a print job of N waybills through the print command against the
# gateway stand-in on loopback (each label with its QR image) and the label report to PDF.
add_executable(print_bench ${CMAKE_CURRENT_LIST_DIR}/bench_print.cpp)
target_link_libraries(print_bench PRIVATE pellix_gui gateway_sim_testkit GTest::gtest)
target_include_directories(print_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/app ${CMAKE_SOURCE_DIR}/tests/support)
target_compile_definitions(print_bench PRIVATE
  PELLIX_INSTALL_DIR="${CMAKE_SOURCE_DIR}/install"
  PELLIX_RESOURCE_FILE="${PELLIX_RESOURCE_FILE}")
add_dependencies(print_bench pellix_resources)
