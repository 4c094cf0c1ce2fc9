# The cartoons' subtitle tables, built in: make_subtitle_tables
# (tools/make_subtitle_tables) parses each programs/NAME/subtitles.txt of the
# cartoons listed in programs/cartoons.txt into one generated source of data
# (subtitles/cartoon_subtitles.h), so that a table that does not parse stops
# the build and the programs carry no parser.
#
#   pc_add_subtitle_tables(TARGET OUTPUT_DIR)    the native build: makes the
#                                                source and adds it to TARGET
#   pc_use_subtitle_tables(TARGET NATIVE_BUILD)  the browser build: adds the
#                                                native build's source
include(${CMAKE_CURRENT_LIST_DIR}/../programs/cartoon_list.cmake)

set(PC_SUBTITLE_TABLES_NAME subtitle_tables.cpp)

function(pc_add_subtitle_tables target output_dir)
  set(programs_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../programs)
  read_cartoon_list(names)
  set(args)
  set(tables)
  foreach(name IN LISTS names)
    set(table ${programs_dir}/${name}/subtitles.txt)
    if(EXISTS ${table})
      list(APPEND args ${name}=${table})
      list(APPEND tables ${table})
    endif()
  endforeach()
  set(output ${output_dir}/${PC_SUBTITLE_TABLES_NAME})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND make_subtitle_tables ${output} ${args}
    DEPENDS make_subtitle_tables ${tables}
    COMMENT "Reading the cartoons' subtitle tables"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()

function(pc_use_subtitle_tables target native_build)
  set(output ${native_build}/generated/${PC_SUBTITLE_TABLES_NAME})
  if(NOT EXISTS ${output})
    message(FATAL_ERROR "${output} is missing: build natively first (scripts/web.sh does)")
  endif()
  target_sources(${target} PRIVATE ${output})
endfunction()
