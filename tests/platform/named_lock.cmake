# The named lock that stands in for a named mutex.
add_executable(platform_lock_tests ${CMAKE_CURRENT_LIST_DIR}/test_named_lock.cpp)
target_link_libraries(platform_lock_tests PRIVATE pellix_platform GTest::gtest GTest::gtest_main)
gtest_discover_tests(platform_lock_tests DISCOVERY_MODE PRE_TEST)
