# label_bench: N thermal collect labels (code 73) with barcodes and a QR image
# rendered to one PDF, against painting the same objects straight on a PDF.
add_executable(label_bench ${CMAKE_CURRENT_LIST_DIR}/bench_label.cpp)
target_link_libraries(label_bench PRIVATE pellix_print pellix_report Qt6::Widgets)
target_compile_definitions(label_bench PRIVATE
  PELLIX_RESOURCE_FILE="${PELLIX_RESOURCE_FILE}"
  PELLIX_DEFAULT_INI="${CMAKE_SOURCE_DIR}/install/default.ini")
add_dependencies(label_bench pellix_resources)
