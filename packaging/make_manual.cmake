# Makes the manual page: the launcher's usage, as `cartoons help --manual`
# gives it in roff, put into the page's template, and the page compressed as
# manual pages are installed (gzip -9n: the same bytes on every build).
#
#   cmake -DLAUNCHER=... -DTEMPLATE=... -DPAGE=... -P make_manual.cmake
#
# TEMPLATE is the page with everything else filled in at configure time and
# @CARTOONS_USAGE@ left; PAGE.gz is written beside PAGE.
execute_process(COMMAND ${LAUNCHER} help --manual
                OUTPUT_VARIABLE CARTOONS_USAGE RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR CARTOONS_USAGE STREQUAL "")
  message(FATAL_ERROR "${LAUNCHER} help --manual failed (${result})")
endif()
string(STRIP "${CARTOONS_USAGE}" CARTOONS_USAGE)
configure_file(${TEMPLATE} ${PAGE} @ONLY)
execute_process(COMMAND gzip -9n -c ${PAGE} OUTPUT_FILE ${PAGE}.gz RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${PAGE} (${result})")
endif()
