# The workbook readers, each fed arbitrary bytes ("biff": the record walk
# for formula results, in-process, where the .xls reader's child hides it).
# The tests' workbooks are the seeds of the binary readers.
set(workbooks ${CMAKE_SOURCE_DIR}/tests/platform/excel/written ${CMAKE_SOURCE_DIR}/tests/platform/excel/cases)
set(seeds_xlsx ${workbooks})
set(seeds_xls ${workbooks})
set(seeds_biff ${workbooks})
set(seeds_csv ${PELLIX_FUZZ_SEEDS}/csv)
foreach(reader xlsx xls csv biff)
  pellix_fuzz_target(fuzz_workbook_${reader} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_workbook.cpp
    SEEDS ${seeds_${reader}} LIBRARIES pellix_excel)
  target_compile_definitions(fuzz_workbook_${reader} PRIVATE PELLIX_FUZZ_READER_${reader})
endforeach()
