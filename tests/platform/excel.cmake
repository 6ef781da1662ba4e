# The workbook layer's suite: workbooks made by the tests, read back through
# the layer, freexl and python3-xlrd.
file(GLOB EXCEL_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/excel/test_*.cpp)
add_executable(excel_tests ${EXCEL_TESTS})
pkg_check_modules(EXCEL_TEST_DEPS REQUIRED IMPORTED_TARGET minizip freexl xlsxwriter)
target_link_libraries(excel_tests PRIVATE pellix_excel PkgConfig::EXCEL_TEST_DEPS
  GTest::gtest GTest::gtest_main Qt6::Test)
target_include_directories(excel_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/excel)
target_compile_definitions(excel_tests PRIVATE
  PELLIX_EXCEL_CASES="${CMAKE_CURRENT_SOURCE_DIR}/excel/cases"
  PELLIX_WRITTEN_WORKBOOKS="${CMAKE_CURRENT_SOURCE_DIR}/excel/written")
gtest_discover_tests(excel_tests DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
