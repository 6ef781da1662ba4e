# The receiver book's import and workbooks: real workbook files made by the
# tests, a real database file, and the main window for the handlers.
add_executable(receiver_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/test_receiver_import.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_receiver_workbooks.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_receiver_window.cpp
  ${CMAKE_SOURCE_DIR}/tests/app/app_test_main.cpp)
pkg_check_modules(RECEIVER_TEST_DEPS REQUIRED IMPORTED_TARGET freexl xlsxwriter minizip)
target_link_libraries(receiver_tests PRIVATE pellix_entry pellix_app PkgConfig::RECEIVER_TEST_DEPS
  GTest::gtest Qt6::Test)
target_include_directories(receiver_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/app
  ${CMAKE_SOURCE_DIR}/tests/foundation ${CMAKE_SOURCE_DIR}/tests/platform/excel
  ${CMAKE_SOURCE_DIR}/tests/store)
target_compile_definitions(receiver_tests PRIVATE
  PELLIX_SCHEMA_FILE="${CMAKE_SOURCE_DIR}/install/schema.sql"
  PELLIX_INSTALL_DIR="${CMAKE_SOURCE_DIR}/install"
  PELLIX_RESOURCE_FILE="${PELLIX_RESOURCE_FILE}")
add_dependencies(receiver_tests pellix_resources)
gtest_discover_tests(receiver_tests DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
