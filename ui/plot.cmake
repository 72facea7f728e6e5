# The grid picture, its true-scale sheets (PDF, SVG), the table (CSV, copy)
# and the context menus that offer them. Included by the window and by
# goniogrid-cli, whichever comes first.
include_guard(GLOBAL)

find_package(Qt6 REQUIRED COMPONENTS Gui Svg)

# Painting and sheets: QtGui and QtSvg, no widgets.
add_library(goniogrid_export STATIC
  ${CMAKE_CURRENT_LIST_DIR}/box_index.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_labels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_text.cpp
)
target_compile_definitions(goniogrid_export PRIVATE QT_NO_KEYWORDS)
target_link_libraries(goniogrid_export PUBLIC goniogrid_plot Qt6::Gui Qt6::Svg)

# The window's part: the picture window, the menus, the copy of the lists.
if(TARGET goniogrid_window)
  target_sources(goniogrid_window PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/grid_menus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/last_run.cpp
    ${CMAKE_CURRENT_LIST_DIR}/picture_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/save_actions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/table_copy.cpp
  )
  target_link_libraries(goniogrid_window PUBLIC goniogrid_export)
endif()
