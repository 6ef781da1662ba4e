# The report engine's suite: templates, preparing, layout dumps, PDF output.
file(GLOB REPORT_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/report/test_*.cpp)
add_executable(report_tests ${REPORT_TESTS} ${CMAKE_CURRENT_LIST_DIR}/report/report_test_main.cpp)
target_link_libraries(report_tests PRIVATE pellix_report GTest::gtest Qt6::Test)
gtest_discover_tests(report_tests DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The preview window the desktop puts behind the engine.
add_executable(report_gui_tests ${CMAKE_CURRENT_LIST_DIR}/report/gui_test_preview.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/report/report_test_main.cpp)
target_link_libraries(report_gui_tests PRIVATE pellix_gui GTest::gtest Qt6::Test)
gtest_discover_tests(report_gui_tests DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
