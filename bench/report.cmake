# report_bench: the shipping detail list of 10,000 waybills to PDF and the
# .eod and .csv files of 100,000 waybills, from a SQLite database.
find_package(SQLite3 REQUIRED)
add_executable(report_bench ${CMAKE_CURRENT_LIST_DIR}/bench_report.cpp)
target_link_libraries(report_bench PRIVATE pellix_reports pellix_print Qt6::Widgets SQLite::SQLite3)
target_include_directories(report_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/store)
target_compile_definitions(report_bench PRIVATE
  PELLIX_SCHEMA_FILE="${CMAKE_SOURCE_DIR}/install/schema.sql"
  PELLIX_INSTALL_DIR="${CMAKE_SOURCE_DIR}/install")
