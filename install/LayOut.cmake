# Lays out the application folder DEST from the installation sources SOURCE.
# Run as a script: cmake -DSOURCE=.. -DDEST=.. -DBASE_NAME=pellix
#   -DRESOURCE_FILE=.. -P LayOut.cmake
# Never replaces a file that is already there, except the resource library.
# The database is made by the store's own rule (pellix_make_database).

foreach(var SOURCE DEST BASE_NAME RESOURCE_FILE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "LayOut.cmake needs -D${var}=...")
  endif()
endforeach()

function(copy_if_missing from to)
  if(NOT EXISTS "${to}")
    get_filename_component(folder "${to}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${from}" "${to}")
    message(STATUS "Installed ${to}")
  endif()
endfunction()

# The main configuration carries the executable's name.
copy_if_missing("${SOURCE}/pellix.ini" "${DEST}/${BASE_NAME}.ini")
foreach(name kestrin.ini default.ini code.ini replace.ini template.ini
             skelpo.ini specialzip.ini tallybase.ini)
  copy_if_missing("${SOURCE}/${name}" "${DEST}/${name}")
endforeach()

if(EXISTS "${RESOURCE_FILE}")
  file(COPY_FILE "${RESOURCE_FILE}" "${DEST}/drumvel.rcc" ONLY_IF_DIFFERENT)
endif()
