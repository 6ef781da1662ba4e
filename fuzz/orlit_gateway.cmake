# Orlit's merge (the tool links nothing of Pellix), and the gateway client's
# answer decoding and splitting.
pellix_fuzz_target(fuzz_orlit_merge ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_orlit_merge.cpp
  SEEDS ${PELLIX_FUZZ_SEEDS}/orlit_merge LIBRARIES orlit_merge)
pellix_fuzz_target(fuzz_gateway_answer ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_gateway_answer.cpp
  SEEDS ${PELLIX_FUZZ_SEEDS}/gateway_answer LIBRARIES pellix_gateway)
