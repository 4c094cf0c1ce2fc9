# Records one cartoon's poster: runs the recorder headless up to just after
# the poster's moment and keeps the picture of that moment.
#
#   cmake -DRECORDER=... -DNAME=... -DMS=... -DRUN_DIR=... -DPOSTER=... -P record_poster.cmake
#
# A run the recorder cuts off (exit code 124) is what is asked for; any other
# failure, or no picture, stops the build.
math(EXPR until "${MS} + 100")
execute_process(
  COMMAND ${RECORDER} record ${NAME} --out ${RUN_DIR} --shot ${MS}ms --until ${until}ms
  OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0 AND NOT result EQUAL 124)
  message(FATAL_ERROR "recording the poster of ${NAME} failed (${result})")
endif()
if(NOT EXISTS ${RUN_DIR}/shot-${MS}.png)
  message(FATAL_ERROR "the recorder left no picture of ${NAME} at ${MS} ms")
endif()
configure_file(${RUN_DIR}/shot-${MS}.png ${POSTER} COPYONLY)
