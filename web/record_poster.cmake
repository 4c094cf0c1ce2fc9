# Records one cartoon's poster: runs the recorder headless with --poster up
# to the poster's moment (programs/cartoons.txt) and keeps its poster.png,
# the picture as the video shows it; the rest of the run is removed. For the
# desktop icons (packaging/); the site takes its posters from its own
# recording of each cartoon (record_cartoon.cmake).
#
#   cmake -DRECORDER=... -DNAME=... -DMOMENT=... -DRUN_DIR=... -DPOSTER=... -P record_poster.cmake
#
# A run the recorder cuts off at the moment (exit code 124) is what is asked
# for; any other failure, or no poster, stops the build.
execute_process(
  COMMAND ${RECORDER} record ${NAME} --out ${RUN_DIR} --poster --until ${MOMENT}
  OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0 AND NOT result EQUAL 124)
  message(FATAL_ERROR "recording the poster of ${NAME} failed (${result})")
endif()
if(NOT EXISTS ${RUN_DIR}/poster.png)
  message(FATAL_ERROR "the recorder left no poster of ${NAME} at ${MOMENT}")
endif()
configure_file(${RUN_DIR}/poster.png ${POSTER} COPYONLY)
file(REMOVE_RECURSE ${RUN_DIR})
