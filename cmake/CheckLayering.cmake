# Fails when a source file reaches up the layers. From the top: gui/ (every
# widget), app/ (the session), the services, platform/. Only gui/ includes
# gui/, only gui/ and app/ include app/, platform/ includes nothing of ours
# above it, and nothing below gui/ names a widget (no QtWidgets header, no
# print dialog). Run as:
#   cmake -DSOURCE_DIR=<tree> -DWIDGET_HEADERS_DIR=<Qt's QtWidgets include folder> -P CheckLayering.cmake
cmake_policy(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
if(NOT IS_DIRECTORY "${WIDGET_HEADERS_DIR}")
  message(FATAL_ERROR "WIDGET_HEADERS_DIR is not Qt's QtWidgets include folder: '${WIDGET_HEADERS_DIR}'")
endif()

set(violations "")

# Adds to violations every #include of a file under <dirs> that names a
# folder of <forbidden>.
function(pellix_check_includes dirs forbidden)
  foreach(dir ${dirs})
    file(GLOB_RECURSE files ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h)
    foreach(file ${files})
      file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})/")
      if(lines)
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
        list(APPEND violations "${rel}: ${lines}")
      endif()
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

# Adds to violations every #include <...> of a file under <dirs> that names
# a widget: a QtWidgets header
# (<QLabel>, <QtWidgets/QLabel>, <QtWidgets>) or a print dialog.
function(pellix_check_widget_headers dirs)
  file(GLOB names RELATIVE ${WIDGET_HEADERS_DIR} ${WIDGET_HEADERS_DIR}/Q*)
  list(FILTER names EXCLUDE REGEX "\\.h$")
  list(APPEND names QtWidgets QAbstractPrintDialog QPageSetupDialog QPrintDialog
       QPrintPreviewDialog QPrintPreviewWidget)
  foreach(dir ${dirs})
    file(GLOB_RECURSE files ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h)
    foreach(file ${files})
      file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
      foreach(line ${lines})
        if(NOT line MATCHES "<(QtWidgets/|QtPrintSupport/)?([A-Za-z0-9_]+)>")
          continue()
        endif()
        if(CMAKE_MATCH_2 IN_LIST names)
          file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
          list(APPEND violations "${rel}: ${line} (widgets live in gui/)")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

pellix_check_includes("platform;foundation;store;gateway;import;print;entry;reports;tools;install" "app|gui")
pellix_check_includes("app" "gui")
pellix_check_includes("platform" "app|foundation|store|gateway|import|print|entry|reports")
pellix_check_widget_headers("platform;foundation;store;gateway;import;print;entry;reports;app")

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
