# The background upload: the program's own work per waybill against the
# gateway stand-in on loopback, with and without a year of history, on disk
# and on tmpfs, beside the bare durable commit of the same disk.
add_executable(upload_bench ${CMAKE_CURRENT_SOURCE_DIR}/bench_upload.cpp)
target_link_libraries(upload_bench PRIVATE pellix_gateway gateway_sim_testkit)
target_include_directories(upload_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/store ${CMAKE_SOURCE_DIR}/tests/app)
target_compile_definitions(upload_bench PRIVATE
  PELLIX_SCHEMA_FILE="${CMAKE_SOURCE_DIR}/install/schema.sql")
