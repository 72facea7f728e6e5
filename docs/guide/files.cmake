# The files of the user guide, relative to docs/guide: compiled into the
# window (ui/CMakeLists.txt) and installed with it (docs/CMakeLists.txt).
set(GONIOGRID_GUIDE_FILES
  ${CMAKE_CURRENT_LIST_DIR}/index.html
  ${CMAKE_CURRENT_LIST_DIR}/images/main.png
  ${CMAKE_CURRENT_LIST_DIR}/images/error.png
  ${CMAKE_CURRENT_LIST_DIR}/images/list_menu.png
  ${CMAKE_CURRENT_LIST_DIR}/images/picture.png
  ${CMAKE_CURRENT_LIST_DIR}/images/tiles.png
  ${CMAKE_CURRENT_LIST_DIR}/images/overlay.png
  ${CMAKE_CURRENT_LIST_DIR}/images/fix.png
)
