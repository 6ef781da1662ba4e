# The ".xls" export of waybills: workbooks written by the export and read
# back through the layer, freexl and python3-xlrd, and the report page's
# button on the report page and as a service.
add_executable(xls_export_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/xls_export/test_xls_equals_csv.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/xls_export/test_xls_export_window.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/xls_export/test_xls_workbook.cpp
  ${CMAKE_SOURCE_DIR}/tests/app/app_test_main.cpp)
pkg_check_modules(XLS_EXPORT_TEST_DEPS REQUIRED IMPORTED_TARGET freexl minizip)
target_link_libraries(xls_export_tests PRIVATE apptest_window apptest_waybill_tab pellix_reports pellix_gui PkgConfig::XLS_EXPORT_TEST_DEPS
  GTest::gtest Qt6::Test)
target_include_directories(xls_export_tests PRIVATE
  ${CMAKE_SOURCE_DIR}/tests/platform/excel ${CMAKE_SOURCE_DIR}/tests/app ${CMAKE_SOURCE_DIR}/tests/reports)
target_compile_definitions(xls_export_tests PRIVATE
  PELLIX_INSTALL_DIR="${CMAKE_SOURCE_DIR}/install"
  PELLIX_RESOURCE_FILE="${PELLIX_RESOURCE_FILE}")
add_dependencies(xls_export_tests pellix_resources)
gtest_discover_tests(xls_export_tests DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
