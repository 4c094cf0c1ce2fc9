# The library's sources by layer, taken by folder (one concern each): for the
# native build (CMakeLists.txt beside this file) and the browser build (web/).
set(PC_SRC ${CMAKE_CURRENT_LIST_DIR}/src)

# The installed collection's directories, which base/install_layout.cpp
# finds the files with.
include(${CMAKE_CURRENT_LIST_DIR}/install_dirs.cmake)
set_source_files_properties(${PC_SRC}/base/install_layout.cpp PROPERTIES COMPILE_DEFINITIONS
  "CARTOONS_INSTALL_BIN_DIR=\"${CMAKE_INSTALL_BINDIR}\";CARTOONS_INSTALL_PROGRAM_DIR=\"${CARTOONS_INSTALL_PROGRAM_DIR}\";CARTOONS_INSTALL_DATA_DIR=\"${CARTOONS_INSTALL_DATA_DIR}\"")

set(FORMATS_SOURCES ${PC_SRC}/fonts/driver_file.cpp ${PC_SRC}/fonts/stroke_font.cpp)

file(GLOB_RECURSE MACHINE_SOURCES CONFIGURE_DEPENDS
  ${PC_SRC}/base/*.cpp ${PC_SRC}/clock/*.cpp ${PC_SRC}/video/*.cpp ${PC_SRC}/raster/*.cpp
  ${PC_SRC}/fonts/*.cpp ${PC_SRC}/console/*.cpp ${PC_SRC}/speaker/*.cpp ${PC_SRC}/keyboard/*.cpp
  ${PC_SRC}/machine/*.cpp)
list(REMOVE_ITEM MACHINE_SOURCES ${FORMATS_SOURCES})

file(GLOB PICTURE_SOURCES CONFIGURE_DEPENDS ${PC_SRC}/picture/*.cpp)

file(GLOB TIMELINE_SOURCES CONFIGURE_DEPENDS ${PC_SRC}/timeline/*.cpp)

file(GLOB ENTRY_SOURCES CONFIGURE_DEPENDS ${PC_SRC}/entry/*.cpp)

# The browser frontend: its bridge to the page builds with emscripten only;
# the rest builds natively too, for the tests.
set(WEB_PAGE_SOURCE ${PC_SRC}/frontends/web/web_frontend.cpp)
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${PC_SRC}/frontends/web/*.cpp)
list(REMOVE_ITEM WEB_SOURCES ${WEB_PAGE_SOURCE})
