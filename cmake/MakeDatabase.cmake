# cmake -DSQLITE3=... -DSCHEMA=... -DDATABASE=... -P MakeDatabase.cmake
# Creates DATABASE from SCHEMA unless it exists. The file is built under a
# temporary name and renamed, so an interrupted build never leaves half a
# database that a later build would take for a real one.
if(EXISTS "${DATABASE}")
  return()
endif()
get_filename_component(folder "${DATABASE}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
set(partial "${DATABASE}.partial")
file(REMOVE "${partial}")
execute_process(
  COMMAND "${SQLITE3}" "${partial}" ".read '${SCHEMA}'"
  RESULT_VARIABLE result
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  file(REMOVE "${partial}")
  message(FATAL_ERROR "Cannot create ${DATABASE}: ${errors}")
endif()
# NO_REPLACE: a database that appeared meanwhile wins. It may leave the
# temporary name linked as well, so that name goes in every case.
file(RENAME "${partial}" "${DATABASE}" NO_REPLACE RESULT renamed)
file(REMOVE "${partial}")
