# Where an installed collection keeps its files, relative to its prefix (the
# GNU installation directories), for the install rules (packaging/) and for
# base/install_layout.cpp, which finds the files from an executable's own
# directory with them:
#
#   CMAKE_INSTALL_BINDIR           the launcher (bin)
#   CARTOONS_INSTALL_PROGRAM_DIR   the programs and the video module
#                                  (libexec/cartoons)
#   CARTOONS_INSTALL_DATA_DIR      the driver and font files (share/cartoons)
include(GNUInstallDirs)
set(CARTOONS_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/cartoons)
set(CARTOONS_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/cartoons)
foreach(dir IN ITEMS CMAKE_INSTALL_BINDIR CMAKE_INSTALL_LIBEXECDIR CMAKE_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} is ${${dir}}: it must be relative to the prefix, so that an "
                        "installed collection finds its files wherever it is moved")
  endif()
endforeach()
