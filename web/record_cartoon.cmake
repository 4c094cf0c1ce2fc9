# Records what the site shows and offers of one cartoon, with the native
# recorder on the default machine:
#
#   cmake -DRECORDER=... -DNAME=... -DMOMENT=... -DRUN_DIR=... -DSITE=... -DFACTS=... -P record_cartoon.cmake
#
# First a run with the trace only, up to the recorder's 30-minute cut-off:
# its exit time is the cartoon's length, a run cut off there runs until a
# key, and its wait events are the blocking waits for a key. Then one run
# with --video --gif --poster --subtitles together (the MP4 carries the
# subtitles as its text track): the whole cartoon, or for one that
# runs until a key its first minute (up to its poster moment MOMENT, when
# that is later). It writes SITE/posters/NAME.png, SITE/media/NAME.mp4 and
# SITE/media/NAME.gif (left out when larger than GIF_LIMIT bytes), and FACTS,
# the cartoon's entry for cartoons.json without its name, title and
# description:
#
#   {"lengthMs": 34906 or null (until a key), "waits": 1,
#    "video": {"file": "media/NAME.mp4", "bytes": ..., "lengthMs": ...},
#    "gif": {"file": "media/NAME.gif" or null (left out), "bytes": ..., "limitBytes": ...}}
#
# A run that fails, or leaves a file out, stops the build.
set(GIF_LIMIT 8000000)
set(CLIP_MS 60000)
set(CUT_OFF 124)

# The time TEXT (a time of programs/cartoons.txt: 20s, 7.9s, 1.5m, 800ms) in
# whole milliseconds, into OUT.
function(time_ms text out)
  if(NOT text MATCHES "^([0-9]+)(\\.([0-9]+))?(ms|s|m)$")
    message(FATAL_ERROR "${NAME}: \"${text}\" is not a time such as 20s, 1.5m or 800ms")
  endif()
  set(whole ${CMAKE_MATCH_1})
  set(fraction "${CMAKE_MATCH_3}")
  set(unit_ms_ms 1)
  set(unit_ms_s 1000)
  set(unit_ms_m 60000)
  set(unit ${unit_ms_${CMAKE_MATCH_4}})
  # The fraction in millionths of the unit, to the microsecond (math reads
  # leading zeros as decimal).
  string(SUBSTRING "${fraction}000000" 0 6 millionths)
  math(EXPR ms "${whole} * ${unit} + ${millionths} * ${unit} / 1000000")
  set(${out} ${ms} PARENT_SCOPE)
endfunction()

# Records NAME into DIR with the options after DIR; sets the exit code and
# the trace's exit time (in ms) in the caller's RUN_CODE and RUN_END_MS.
function(record dir)
  file(REMOVE_RECURSE ${dir})
  execute_process(COMMAND ${RECORDER} record ${NAME} --out ${dir} ${ARGN}
    OUTPUT_QUIET RESULT_VARIABLE code)
  if(NOT code EQUAL 0 AND NOT code EQUAL CUT_OFF)
    message(FATAL_ERROR "recording ${NAME} (${ARGN}) failed with exit code ${code}")
  endif()
  file(STRINGS ${dir}/trace.jsonl exits REGEX "\"ev\":\"exit\"")
  if(NOT exits MATCHES "\"t_us\":([0-9]+)")
    message(FATAL_ERROR "the trace of ${NAME} has no exit")
  endif()
  math(EXPR end_ms "${CMAKE_MATCH_1} / 1000")
  set(RUN_CODE ${code} PARENT_SCOPE)
  set(RUN_END_MS ${end_ms} PARENT_SCOPE)
endfunction()

function(file_size path out)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "the recording of ${NAME} has no ${path}")
  endif()
  file(SIZE ${path} bytes)
  set(${out} ${bytes} PARENT_SCOPE)
endfunction()

record(${RUN_DIR}/course)
file(STRINGS ${RUN_DIR}/course/trace.jsonl waits REGEX "\"ev\":\"wait\"")
list(LENGTH waits wait_count)
set(media_options --video --gif --poster --subtitles)
if(RUN_CODE EQUAL CUT_OFF)
  set(length_json null)
  time_ms(${MOMENT} moment_ms)
  if(moment_ms GREATER CLIP_MS)
    set(CLIP_MS ${moment_ms})
  endif()
  list(APPEND media_options --until ${CLIP_MS}ms)
else()
  set(length_json ${RUN_END_MS})
endif()
file(REMOVE_RECURSE ${RUN_DIR}/course)

set(media ${RUN_DIR}/media)
record(${media} ${media_options})
file_size(${media}/video.mp4 video_bytes)
file_size(${media}/video.gif gif_bytes)
if(NOT EXISTS ${media}/poster.png)
  message(FATAL_ERROR "the recording of ${NAME} left no poster at ${MOMENT}")
endif()
file(MAKE_DIRECTORY ${SITE}/posters ${SITE}/media)
file(COPY_FILE ${media}/poster.png ${SITE}/posters/${NAME}.png)
file(COPY_FILE ${media}/video.mp4 ${SITE}/media/${NAME}.mp4)
if(gif_bytes GREATER GIF_LIMIT)
  file(REMOVE ${SITE}/media/${NAME}.gif)
  set(gif_file null)
else()
  file(COPY_FILE ${media}/video.gif ${SITE}/media/${NAME}.gif)
  set(gif_file "\"media/${NAME}.gif\"")
endif()
file(REMOVE_RECURSE ${RUN_DIR})

file(WRITE ${FACTS} "{\"lengthMs\": ${length_json}, \"waits\": ${wait_count}, "
  "\"video\": {\"file\": \"media/${NAME}.mp4\", \"bytes\": ${video_bytes}, \"lengthMs\": ${RUN_END_MS}}, "
  "\"gif\": {\"file\": ${gif_file}, \"bytes\": ${gif_bytes}, \"limitBytes\": ${GIF_LIMIT}}}\n")
