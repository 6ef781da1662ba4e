# pellix_make_database(<target> <dir> <name>)
# Adds <target>, which makes <dir>/db/<name>.sqlite from install/schema.sql when
# that file is missing. An existing database is never touched: it holds the
# user's waybills.
find_program(PELLIX_SQLITE3 sqlite3 REQUIRED)

function(pellix_make_database target dir name)
  add_custom_target(${target} ALL
    COMMAND ${CMAKE_COMMAND}
      -DSQLITE3=${PELLIX_SQLITE3}
      -DSCHEMA=${CMAKE_SOURCE_DIR}/install/schema.sql
      -DDATABASE=${dir}/db/${name}.sqlite
      -P ${CMAKE_SOURCE_DIR}/cmake/MakeDatabase.cmake
    COMMENT "Database ${dir}/db/${name}.sqlite"
    VERBATIM)
endfunction()
