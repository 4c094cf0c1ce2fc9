# Writes cartoons.json, the list the site's pages read: for each cartoon
# built, in the project's order, its name, title and description (from
# programs/cartoons.txt) and the facts its build-time recording gave
# (FACTS_DIR/NAME.json, written by record_cartoon.cmake).
#
#   cmake -DNAMES=villages,river,... -DFACTS_DIR=... -DOUT=.../cartoons.json -P write_cartoon_list.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../programs/cartoon_list.cmake)
# Sets CARTOON_TITLE_N and CARTOON_DESCRIPTION_N for each name N.
read_cartoon_list(all_names)
string(REPLACE "," ";" names "${NAMES}")
set(entries)
foreach(name IN LISTS names)
  file(READ ${FACTS_DIR}/${name}.json facts)
  string(STRIP "${facts}" facts)
  # The list's titles and descriptions hold no quotes or backslashes.
  string(REGEX REPLACE "^{" "{\"name\": \"${name}\", \"title\": \"${CARTOON_TITLE_${name}}\", \"description\": \"${CARTOON_DESCRIPTION_${name}}\", " entry "${facts}")
  list(APPEND entries "  ${entry}")
endforeach()
list(JOIN entries ",\n" body)
file(WRITE ${OUT} "[\n${body}\n]\n")
