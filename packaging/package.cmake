# The Debian package (CPack's DEB generator; scripts/package.sh runs it):
# build/cartoons_VERSION_ARCH.deb, the collection installed under /usr, its
# dependencies computed from the binaries (dpkg-shlibdeps), the binaries
# stripped, every directory 0755.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cartoons)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CARTOONS_PACKAGE_MAINTAINER "Cartoons developers <cartoons@example.org>"
    CACHE STRING "The Debian package's Maintainer field")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CARTOONS_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "thirteen short animated cartoons of the early-nineties PC")
# The summary comes first by itself; paragraphs are kept apart by blank
# lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Thirteen short animated cartoons from the early-nineties PC, rebuilt so
that anyone can watch them today as they were: the same pictures, colours,
pages, palette tricks, blinking text, speaker tones and timing.

The launcher, cartoons, lists them, plays one in a window with sound, or
records one headless in virtual time to pictures, a trace of its events, a
sound file, an MP4 video, an animated GIF and a poster. Each cartoon has a
desktop entry with its poster as its icon.")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_extras.cmake)
include(CPack)
