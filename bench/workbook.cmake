# Reading order workbooks: the layer and the row walk against a bare parse.
add_executable(workbook_bench ${CMAKE_CURRENT_SOURCE_DIR}/bench_workbook.cpp)
pkg_check_modules(WORKBOOK_BENCH_DEPS REQUIRED IMPORTED_TARGET minizip xlsxwriter)
find_package(pugixml REQUIRED)
target_link_libraries(workbook_bench PRIVATE pellix_import PkgConfig::WORKBOOK_BENCH_DEPS pugixml::pugixml)
