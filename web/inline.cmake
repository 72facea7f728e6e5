cmake_minimum_required(VERSION 3.25)
# Puts the page together: SOURCE_DIR/goniogrid.html with its style, the
# engine ENGINE and the page's script in place of the three markers, into
# OUTPUT. A "</script" or "</style" inside them would end their element
# early: written "<\/script" (the same text in a JavaScript string or
# regular expression).
file(READ ${SOURCE_DIR}/goniogrid.html html)
file(READ ${SOURCE_DIR}/goniogrid.css style)
file(READ ${ENGINE} engine)
file(READ ${SOURCE_DIR}/goniogrid.js script)
# The picture's style and script follow the window's.
file(READ ${SOURCE_DIR}/picture.css picture_style)
file(READ ${SOURCE_DIR}/picture.js picture_script)
string(APPEND style "\n${picture_style}")
string(APPEND script "\n${picture_script}")
string(REPLACE "</style" "<\\/style" style "${style}")
string(REPLACE "</script" "<\\/script" engine "${engine}")
string(REPLACE "</script" "<\\/script" script "${script}")
foreach(marker STYLE ENGINE SCRIPT)
  string(FIND "${html}" "/*=${marker}=*/" at)
  if(at LESS 0)
    message(FATAL_ERROR "goniogrid.html has no marker /*=${marker}=*/")
  endif()
endforeach()
string(REPLACE "/*=STYLE=*/" "${style}" html "${html}")
string(REPLACE "/*=ENGINE=*/" "${engine}" html "${html}")
string(REPLACE "/*=SCRIPT=*/" "${script}" html "${html}")
file(WRITE ${OUTPUT}.part "${html}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
