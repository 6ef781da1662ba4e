# Fails when a source file reaches up the layers: only app/ and the window's
# mainform/ folders may include app/, and platform/ includes nothing of ours
# above it. Run as: cmake -DSOURCE_DIR=<tree> -P CheckLayering.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(violations "")

# lines: the #include lines of <file> naming a folder of <folders>.
function(pellix_upward_includes file folders out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${folders})/")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

foreach(dir platform foundation store gateway import print entry reports tools install)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h)
  foreach(file ${files})
    if(file MATCHES "/mainform/")
      continue()
    endif()
    pellix_upward_includes(${file} "app" lines)
    if(lines)
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
      list(APPEND violations "${rel}: ${lines}")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE files ${SOURCE_DIR}/platform/*.cpp ${SOURCE_DIR}/platform/*.h)
foreach(file ${files})
  pellix_upward_includes(${file} "app|foundation|store|gateway|import|print|entry|reports" lines)
  if(lines)
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
    list(APPEND violations "${rel}: ${lines}")
  endif()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
