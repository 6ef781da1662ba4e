# Fails when a source file reaches up the layers: only app/ and the window's
# mainform/ folders may include app/ or gui/, gui/ never includes app/,
# platform/ includes nothing of ours above it, and the services of entry/ and
# print/ name no widget. Run as:
#   cmake -DSOURCE_DIR=<tree> -DQT_WIDGETS_DIR=<QtWidgets headers> -P CheckLayering.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
if(NOT IS_DIRECTORY "${QT_WIDGETS_DIR}")
  message(FATAL_ERROR "QT_WIDGETS_DIR is not the folder of the QtWidgets headers")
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

# Adds to violations every #include of a file under <dirs> (the window's
# mainform/ folders aside) of a QtWidgets header or a print dialog.
function(pellix_check_widget_includes dirs)
  file(GLOB widget_headers RELATIVE ${QT_WIDGETS_DIR} ${QT_WIDGETS_DIR}/Q*)
  list(FILTER widget_headers INCLUDE REGEX "^Q[A-Za-z0-9]+$")
  list(APPEND widget_headers QPrintDialog QPrintPreviewDialog QPrintPreviewWidget QPageSetupDialog
    QAbstractPrintDialog)
  list(JOIN widget_headers "|" names)
  set(pattern "^[ \t]*#[ \t]*include[ \t]*<((QtWidgets|QtPrintSupport)/)?(QtWidgets|${names})>")
  foreach(dir ${dirs})
    file(GLOB_RECURSE files ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h)
    foreach(file ${files})
      if(file MATCHES "/mainform/")
        continue()
      endif()
      file(STRINGS ${file} lines REGEX "${pattern}")
      if(lines)
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
        list(APPEND violations "${rel} (a widget): ${lines}")
      endif()
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

pellix_check_includes("platform;foundation;store;gateway;import;print;entry;reports;tools;install" "app|gui")
pellix_check_widget_includes("entry;print")
pellix_check_includes("gui" "app")
pellix_check_includes("platform" "app|foundation|store|gateway|import|print|entry|reports")

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
