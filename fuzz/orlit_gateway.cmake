# Orlit's merge, built from Orlit's own sources: the tool links nothing of Pellix.
set(ORLIT_DIR ${CMAKE_SOURCE_DIR}/tools/orlit)
pellix_fuzz_target(fuzz_orlit_merge fuzz_orlit_merge.cpp)
target_sources(fuzz_orlit_merge PRIVATE ${ORLIT_DIR}/CompareIni.cpp ${ORLIT_DIR}/FileBytes.cpp
               ${ORLIT_DIR}/IniMerge.cpp ${ORLIT_DIR}/IniText.cpp ${ORLIT_DIR}/ProfileFile.cpp)
target_include_directories(fuzz_orlit_merge PRIVATE ${ORLIT_DIR})

# The gateway client's answer decoding and splitting; its sources are built
# into the target so that the fuzzer sees their branches.
pellix_fuzz_target(fuzz_gateway_answer fuzz_gateway_answer.cpp)
target_sources(fuzz_gateway_answer PRIVATE ${CMAKE_SOURCE_DIR}/gateway/KestrinWire.cpp
               ${CMAKE_SOURCE_DIR}/platform/Cp950.cpp)
