# Foundation targets: the ini file and its section view, the name comparison
# and the CP950 layer. The library itself carries the coverage the fuzzer
# steers by and the sanitizers' checks.
target_compile_options(pellix_foundation PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
target_link_options(pellix_foundation INTERFACE -fsanitize=address,undefined)

pellix_fuzz_target(fuzz_inifile ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_inifile.cpp pellix_foundation)
pellix_fuzz_target(fuzz_iniconfig ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_iniconfig.cpp pellix_foundation)
pellix_fuzz_target(fuzz_textcompare ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_textcompare.cpp pellix_foundation)
pellix_fuzz_target(fuzz_cp950 ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_cp950.cpp pellix_foundation)
