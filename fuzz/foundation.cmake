# Foundation targets: the ini file and its section view, the name comparison
# and the CP950 layer.
set(dir ${CMAKE_CURRENT_SOURCE_DIR})
pellix_fuzz_target(fuzz_inifile ${dir}/fuzz_inifile.cpp
  SEEDS ${PELLIX_FUZZ_SEEDS}/ini LIBRARIES pellix_foundation)
pellix_fuzz_target(fuzz_iniconfig ${dir}/fuzz_iniconfig.cpp
  SEEDS ${PELLIX_FUZZ_SEEDS}/ini LIBRARIES pellix_foundation)
pellix_fuzz_target(fuzz_textcompare ${dir}/fuzz_textcompare.cpp
  SEEDS ${PELLIX_FUZZ_SEEDS}/text LIBRARIES pellix_platform)
pellix_fuzz_target(fuzz_cp950 ${dir}/fuzz_cp950.cpp
  SEEDS ${PELLIX_FUZZ_SEEDS}/text LIBRARIES pellix_platform)
