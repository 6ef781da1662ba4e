# Importing an order workbook: the file conversion by stage against a bare
# read and prepared insert of the same rows, the routing answered by the
# gateway stand-in on loopback.
if(TARGET gateway_sim_testkit)
  add_executable(import_bench ${CMAKE_CURRENT_SOURCE_DIR}/bench_import.cpp)
  pkg_check_modules(IMPORT_BENCH_DEPS REQUIRED IMPORTED_TARGET xlsxwriter)
  target_link_libraries(import_bench PRIVATE pellix_import gateway_sim_testkit PkgConfig::IMPORT_BENCH_DEPS)
  target_include_directories(import_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/store)
  target_compile_definitions(import_bench PRIVATE PELLIX_SCHEMA_FILE="${CMAKE_SOURCE_DIR}/install/schema.sql")
endif()
