# The Qt main window: the form, its controls and the error box.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

# Debian's fonts-wine carries a free Tahoma that fontconfig does not index.
set(GONIOGRID_TAHOMA_DIR "/usr/share/wine/fonts"
    CACHE PATH "Folder with tahoma.ttf and tahomabd.ttf, used when the system has no Tahoma")

add_library(goniogrid_window STATIC
  application.cpp
  application_font.cpp
  edit_field.cpp
  line_list.cpp
  main.cpp
  panel.cpp
  push_button.cpp
  size_label.cpp
  text_line.cpp
  window_target.cpp
)
set_target_properties(goniogrid_window PROPERTIES AUTOMOC ON)
target_compile_definitions(goniogrid_window PRIVATE
  GONIOGRID_TAHOMA_DIR="${GONIOGRID_TAHOMA_DIR}"
  QT_NO_KEYWORDS
)
target_link_libraries(goniogrid_window PUBLIC goniogrid_build Qt6::Widgets)

# The grid picture, the sheets, the table and the context menus.
include(plot.cmake)
