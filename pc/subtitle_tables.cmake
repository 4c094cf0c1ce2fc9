# The cartoons' subtitle tables, built in: each programs/NAME/subtitles.txt
# of the cartoons listed in programs/cartoons.txt becomes a string of one
# generated source, which subtitles/cartoon_subtitles.cpp parses (without its
# comments and its note, which the programs do not read).
#
#   pc_add_subtitle_tables(TARGET OUTPUT_DIR)
#
# adds that source to TARGET; a change to a table reconfigures the build.
include(${CMAKE_CURRENT_LIST_DIR}/../programs/cartoon_list.cmake)

function(pc_add_subtitle_tables target output_dir)
  set(programs_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../programs)
  read_cartoon_list(names)
  set(entries "")
  foreach(name IN LISTS names)
    set(table ${programs_dir}/${name}/subtitles.txt)
    if(NOT EXISTS ${table})
      continue()
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
    file(READ ${table} text)
    # Its comments are for its readers and its note for the site
    # (web/write_cartoon_list.cmake): built in, each is an empty line, so
    # that the parser's line numbers are still the file's.
    string(REGEX REPLACE "\n[ \t]*(#|note )[^\n]*" "\n" text "\n${text}")
    string(SUBSTRING "${text}" 1 -1 text)
    if(text MATCHES "\\)subtitles\"")
      message(FATAL_ERROR "${table}: holds the generated source's closing mark )subtitles\"")
    endif()
    string(APPEND entries "    {\"${name}\", R\"subtitles(${text})subtitles\"},\n")
  endforeach()
  set(output ${output_dir}/subtitle_tables.cpp)
  file(CONFIGURE OUTPUT ${output} CONTENT [[
// Generated from programs/*/subtitles.txt by pc/subtitle_tables.cmake.
#include "subtitles/cartoon_subtitles.h"

namespace pc {
namespace {
constexpr SubtitleSource kSources[] = {
@entries@    {"", ""},
};
}  // namespace

std::span<const SubtitleSource> SubtitleSources() {
  return std::span(kSources).first(std::size(kSources) - 1);
}

}  // namespace pc
]] @ONLY)
  target_sources(${target} PRIVATE ${output})
endfunction()
