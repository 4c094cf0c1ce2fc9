# Makes the manual page: the launcher's usage, as `cartoons help --manual`
# gives it in roff, and its exit codes (`cartoons help --table
# manual-exit-codes`, from base/exit_codes.h) put into the page's template,
# and the page compressed as manual pages are installed (gzip -9n: the same
# bytes on every build).
#
#   cmake -DLAUNCHER=... -DTEMPLATE=... -DPAGE=... -P make_manual.cmake
#
# TEMPLATE is the page with everything else filled in at configure time and
# @CARTOONS_USAGE@ and @CARTOONS_EXIT_CODES@ left; PAGE.gz is written
# beside PAGE.
foreach(part IN ITEMS "USAGE;--manual" "EXIT_CODES;--table;manual-exit-codes")
  list(POP_FRONT part name)
  execute_process(COMMAND ${LAUNCHER} help ${part}
                  OUTPUT_VARIABLE CARTOONS_${name} RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR CARTOONS_${name} STREQUAL "")
    message(FATAL_ERROR "${LAUNCHER} help ${part} failed (${result})")
  endif()
  string(STRIP "${CARTOONS_${name}}" CARTOONS_${name})
endforeach()
configure_file(${TEMPLATE} ${PAGE} @ONLY)
execute_process(COMMAND gzip -9n -c ${PAGE} OUTPUT_FILE ${PAGE}.gz RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${PAGE} (${result})")
endif()
