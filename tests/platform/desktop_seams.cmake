# The seams of boxes, pickers and the report preview without the desktop.
add_executable(platform_seam_tests ${CMAKE_CURRENT_LIST_DIR}/test_desktop_seams.cpp)
target_link_libraries(platform_seam_tests PRIVATE pellix_platform pellix_report GTest::gtest GTest::gtest_main)
gtest_discover_tests(platform_seam_tests DISCOVERY_MODE PRE_TEST)
