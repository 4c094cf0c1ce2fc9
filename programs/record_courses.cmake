# Records the recorder's course of every cartoon on the default machine, for
# the players to know each cartoon's length and marks before its first
# picture (pc/src/timeline/course_file.h):
#
#   cmake -DRECORDER=... -DNAMES=a,b -DPROFILE=period -DRUN_DIR=... -DOUT=... -P record_courses.cmake
#
# One run with the trace only for each, up to the recorder's 30-minute
# cut-off (a run cut off there does not end); its wait events are the waits,
# its mode events the screen's changes (the text screen a run starts on
# aside), its exit event the end. A run that fails stops the build.
set(CUT_OFF 124)
string(REPLACE "," ";" NAMES "${NAMES}")
set(lines "# The recorder's course of each cartoon: NAME PROFILE END MARK...\n")
foreach(name IN LISTS NAMES)
  set(dir ${RUN_DIR}/${name})
  file(REMOVE_RECURSE ${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env CARTOONS_PROFILE=${PROFILE}
                          ${RECORDER} record ${name} --out ${dir}
                  OUTPUT_QUIET RESULT_VARIABLE code)
  if(NOT code EQUAL 0 AND NOT code EQUAL CUT_OFF)
    message(FATAL_ERROR "recording ${name} failed with exit code ${code}")
  endif()
  file(STRINGS ${dir}/trace.jsonl events REGEX "\"ev\":\"(mode|wait|exit)\"")
  set(end "")
  set(marks "")
  foreach(event IN LISTS events)
    if(NOT event MATCHES "\"t_us\":([0-9]+)")
      message(FATAL_ERROR "${name}: an event without a time: ${event}")
    endif()
    set(t ${CMAKE_MATCH_1})
    if(event MATCHES "\"ev\":\"wait\"")
      string(APPEND marks " wait:${t}")
    elseif(event MATCHES "\"ev\":\"mode\",\"text\":true")
      if(t GREATER 0)
        string(APPEND marks " text:${t}")
      endif()
    elseif(event MATCHES "\"ev\":\"mode\"")
      string(APPEND marks " graphics:${t}")
    elseif(event MATCHES "\"code\":([0-9]+)")
      if(CMAKE_MATCH_1 EQUAL CUT_OFF)
        set(end "open:${t}")
      else()
        set(end "end:${t}:${CMAKE_MATCH_1}")
      endif()
    endif()
  endforeach()
  if(end STREQUAL "")
    message(FATAL_ERROR "the trace of ${name} has no exit")
  endif()
  string(APPEND lines "${name} ${PROFILE} ${end}${marks}\n")
  file(REMOVE_RECURSE ${dir})
endforeach()
file(WRITE ${OUT} "${lines}")
