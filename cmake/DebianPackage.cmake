# The Debian package (`make deb`, or cpack in a build folder): what cmake/Install.cmake installs,
# under /usr, with the files Debian's policy wants beside it (cmake/debian/: copyright, the
# changelog, lintian's overrides with their reasons). Its dependencies are found by
# dpkg-shlibdeps from what the programs link, so a library added to a program adds its runtime
# package by itself.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marlo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # marlo_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_CONTACT "MARLO POKER developers <marlo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "six-card draw poker door game for bulletin-board systems")
# Lines of up to 79 characters, as the package's control file shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "MARLO POKER is a door for the bulletin-board systems of today (Synchronet,"
  "Mystic, ENiGMA, WWIV and others) and of old: a six-card draw-and-discard game"
  "against the computer, played by one caller over a socket, a pseudo-terminal or"
  "a serial line in ANSI colour. It reads the BBS's drop file (DOOR32.SYS,"
  "DOOR.SYS, PCBOARD.SYS and others) and keeps scores, daily allowances, a monthly"
  "hall of fame, bulletins, inter-BBS standings and players' notes in files that"
  "every node of the BBS shares."
  ""
  "The package holds the door (/usr/games/marlo), marlo-sysop (the sysop's tools"
  "over the door's files and the league exchange between BBSes), the instructions"
  "callers read and an example configuration (/usr/share/marlo).")
# Files only a Debian package has, added to the staging folder before it is packed.
set(CPACK_MARLO_DEBIAN_DIR ${CMAKE_SOURCE_DIR}/cmake/debian)
set(CPACK_MARLO_BINARY_DIR ${CMAKE_BINARY_DIR})
set(CPACK_MARLO_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/debian/add_debian_files.cmake)
include(CPack)
