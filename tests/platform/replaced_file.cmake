# Files written whole or not at all, and the user's reason when a write fails.
add_executable(platform_file_tests ${CMAKE_CURRENT_LIST_DIR}/test_replaced_file.cpp)
target_link_libraries(platform_file_tests PRIVATE pellix_platform GTest::gtest GTest::gtest_main)
gtest_discover_tests(platform_file_tests DISCOVERY_MODE PRE_TEST)
