# Reads cartoons.txt, the one list of the cartoons, for the native build (the
# CMakeLists.txt beside this file) and the browser build (web/):
#
#   read_cartoon_list(NAMES)
#
# sets NAMES to the cartoons' names in the list's order and, for each name N,
# CARTOON_POSTER_N to its poster moment (a time such as 20s or 1.5m),
# CARTOON_TITLE_N to its title for people and CARTOON_DESCRIPTION_N to its
# one-line description. A line that is not a name, a time, a quoted title and
# a description, neither with quotes or backslashes, stops the build.
function(read_cartoon_list names_var)
  set(list_file ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/cartoons.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  file(STRINGS ${list_file} lines REGEX "^[^#]")
  set(names)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([a-z]+) +([0-9]+(\\.[0-9]+)?(ms|s|m)) +\"([^\"\\\\]+)\" +([^\"\\\\]+)$")
      message(FATAL_ERROR "programs/cartoons.txt: expected a name, a poster time (e.g. 20s, 1.5m), a title in double quotes and a description, without quotes or backslashes inside: ${line}")
    endif()
    list(APPEND names ${CMAKE_MATCH_1})
    set(CARTOON_POSTER_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    set(CARTOON_TITLE_${CMAKE_MATCH_1} "${CMAKE_MATCH_5}" PARENT_SCOPE)
    set(CARTOON_DESCRIPTION_${CMAKE_MATCH_1} "${CMAKE_MATCH_6}" PARENT_SCOPE)
  endforeach()
  set(${names_var} ${names} PARENT_SCOPE)
endfunction()
