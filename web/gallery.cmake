# What the site shows of each cartoon besides its program, included by
# CMakeLists.txt here with `programs` (the cartoons built) and `site_files`
# (what the site target makes, appended to):
#
#   - one recording of each cartoon at build time (record_cartoon.cmake):
#     its poster, its MP4 and GIF to download, and its facts (length, waits,
#     the downloads' sizes);
#   - cartoons.json, the list the pages read: the project's list with those
#     facts (write_cartoon_list.cmake);
#   - the index, the player page and each cartoon's own player page NAME.html,
#     with the preview card a shared link shows and what its texts say (its
#     subtitle table's note) (write_pages.cmake).

# A cartoon's page is NAME.html beside the site's own pages: no name may be
# one of theirs.
foreach(name IN LISTS programs)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/site/${name}.html)
    message(FATAL_ERROR "a cartoon cannot be called ${name}: site/${name}.html is a page of the site")
  endif()
endforeach()

if(NOT CARTOONS_SITE_URL STREQUAL "" AND NOT CARTOONS_SITE_URL MATCHES "^https?://[A-Za-z0-9._~:/%@+-]+/$")
  message(FATAL_ERROR "CARTOONS_SITE_URL: expected an http or https address of a folder, ending in /, "
    "with letters, digits and . _ ~ : / % @ + - only, not \"${CARTOONS_SITE_URL}\"")
endif()

set(facts_files)
foreach(name IN LISTS programs)
  set(facts ${CMAKE_BINARY_DIR}/recordings/${name}.json)
  add_custom_command(OUTPUT ${SITE}/posters/${name}.png ${SITE}/media/${name}.mp4 ${facts}
    COMMAND ${CMAKE_COMMAND} -DRECORDER=${RECORDER} -DNAME=${name}
            -DMOMENT=${CARTOON_POSTER_${name}} -DRUN_DIR=${CMAKE_BINARY_DIR}/recordings/${name}
            -DSITE=${SITE} -DFACTS=${facts} -P ${CMAKE_CURRENT_SOURCE_DIR}/record_cartoon.cmake
    DEPENDS ${RECORDER} ${VIDEO_MODULE} ${CARTOONS_NATIVE_BUILD}/bin/${name}
            ${CMAKE_CURRENT_SOURCE_DIR}/../programs/cartoons.txt
            ${CMAKE_CURRENT_SOURCE_DIR}/record_cartoon.cmake
    COMMENT "Recording ${name}: its length, poster, video and GIF" VERBATIM)
  set_property(DIRECTORY APPEND PROPERTY ADDITIONAL_CLEAN_FILES ${SITE}/media/${name}.gif)
  list(APPEND site_files ${SITE}/posters/${name}.png ${SITE}/media/${name}.mp4)
  list(APPEND facts_files ${facts})
endforeach()

# The scripts take the cartoons as one argument.
string(REPLACE ";" "," program_names "${programs}")

add_custom_command(OUTPUT ${SITE}/cartoons.json
  COMMAND ${CMAKE_COMMAND} -DNAMES=${program_names} -DFACTS_DIR=${CMAKE_BINARY_DIR}/recordings
          -DOUT=${SITE}/cartoons.json -P ${CMAKE_CURRENT_SOURCE_DIR}/write_cartoon_list.cmake
  DEPENDS ${facts_files} ${CMAKE_CURRENT_SOURCE_DIR}/../programs/cartoons.txt
          ${CMAKE_CURRENT_SOURCE_DIR}/write_cartoon_list.cmake
  VERBATIM)
list(APPEND site_files ${SITE}/cartoons.json)

set(page_files ${SITE}/index.html ${SITE}/player.html)
foreach(name IN LISTS programs)
  list(APPEND page_files ${SITE}/${name}.html)
endforeach()
set(subtitle_tables)
foreach(name IN LISTS programs)
  list(APPEND subtitle_tables ${CMAKE_CURRENT_SOURCE_DIR}/../programs/${name}/subtitles.txt)
endforeach()
add_custom_command(OUTPUT ${page_files}
  COMMAND ${CMAKE_COMMAND} -DNAMES=${program_names} -DSITE_URL=${CARTOONS_SITE_URL}
          -DTEMPLATES=${CMAKE_CURRENT_SOURCE_DIR}/site -DSITE=${SITE}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/write_pages.cmake
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/site/index.html ${CMAKE_CURRENT_SOURCE_DIR}/site/player.html
          ${CMAKE_CURRENT_SOURCE_DIR}/../programs/cartoons.txt
          ${CMAKE_CURRENT_SOURCE_DIR}/write_pages.cmake ${subtitle_tables}
  VERBATIM)
list(APPEND site_files ${page_files})
