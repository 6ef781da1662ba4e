# The workbook readers, each fed arbitrary bytes ("biff": the record walk
# for formula results, in-process, where the .xls reader's child hides it). The layer itself is
# instrumented so the fuzzer sees its branches.
target_compile_options(pellix_excel PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
target_link_options(pellix_excel INTERFACE -fsanitize=address,undefined)
foreach(reader xlsx xls csv biff)
  pellix_fuzz_target(fuzz_workbook_${reader} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_workbook.cpp pellix_excel)
  target_compile_definitions(fuzz_workbook_${reader} PRIVATE PELLIX_FUZZ_READER_${reader})
endforeach()
