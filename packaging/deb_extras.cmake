# Adds what only the Debian package holds (its lintian overrides) to the
# tree CPack has installed for it; run by CPack (CPACK_PRE_BUILD_SCRIPTS)
# before it builds the package.
configure_file(${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
               ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides/cartoons
               COPYONLY)
