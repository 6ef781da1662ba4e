# Fails when a source file reaches up the layers: only app/ and the window's
# mainform/ folders may include app/ or gui/, gui/ never includes app/, and
# platform/ includes nothing of ours above it. Run as: cmake -DSOURCE_DIR=<tree> -P CheckLayering.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(violations "")

# Adds to violations every #include of a file under <dirs> (the window's
# mainform/ folders aside) that names a folder of <forbidden>.
function(pellix_check_includes dirs forbidden)
  foreach(dir ${dirs})
    file(GLOB_RECURSE files ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h)
    foreach(file ${files})
      if(file MATCHES "/mainform/")
        continue()
      endif()
      file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})/")
      if(lines)
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
        list(APPEND violations "${rel}: ${lines}")
      endif()
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

pellix_check_includes("platform;foundation;store;gateway;import;print;entry;reports;tools;install" "app|gui")
pellix_check_includes("gui" "app")
pellix_check_includes("platform" "app|foundation|store|gateway|import|print|entry|reports")

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
