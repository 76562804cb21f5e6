# Where an install puts the programs and their files, under the prefix (/usr for the Debian
# package, /usr/local for `make install`):
#   games/marlo                  the door: a game, where the distribution keeps games
#   bin/marlo-sysop              the sysop's tools, run as the BBS's own account (not root)
#   share/marlo/                 MARLO.INS, the example configuration, marlo-plain-host.sh
#   share/doc/marlo/             README.md (the package adds copyright and changelog.gz)
#   share/man/man6, man8         marlo(6), marlo-sysop(8)
# Both programs are stripped: the build keeps its debug information, an install does not.
include(GNUInstallDirs)
set(MARLO_INSTALL_GAMESDIR games CACHE STRING "Folder of the door under the install prefix")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(MARLO_DATADIR ${CMAKE_INSTALL_DATADIR}/marlo)
install(TARGETS marlo RUNTIME DESTINATION ${MARLO_INSTALL_GAMESDIR})
install(TARGETS marlo-sysop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Stripped as Debian strips: the symbols and debug information, and the compiler's notes.
foreach(program IN ITEMS ${MARLO_INSTALL_GAMESDIR}/marlo ${CMAKE_INSTALL_BINDIR}/marlo-sysop)
  install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
    --remove-section=.note \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program}\"
    COMMAND_ERROR_IS_FATAL ANY)")
endforeach()

install(FILES examples/MARLO.INS examples/MARLO.CFG DESTINATION ${MARLO_DATADIR})
# The plain host's script starts the door where this install puts it: its default door path is
# the package's, made the install prefix's here (the prefix is known only when installing).
set(plain_host ${CMAKE_BINARY_DIR}/install/marlo-plain-host.sh)
install(CODE "
  file(READ \"${CMAKE_SOURCE_DIR}/examples/marlo-plain-host.sh\" script)
  string(REPLACE \"MARLO_DOOR:-/usr/games/marlo}\"
         \"MARLO_DOOR:-\${CMAKE_INSTALL_PREFIX}/${MARLO_INSTALL_GAMESDIR}/marlo}\" script \"\${script}\")
  file(WRITE \"${plain_host}\" \"\${script}\")")
install(PROGRAMS ${plain_host} DESTINATION ${MARLO_DATADIR})

install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Manual pages, compressed as distributions install them.
set(compressed)
foreach(page IN ITEMS man/marlo.6 man/marlo-sysop.8)
  get_filename_component(name ${page} NAME)
  string(REGEX MATCH "[0-9]$" section ${name})
  set(copy ${CMAKE_BINARY_DIR}/install/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${page} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${CMAKE_SOURCE_DIR}/${page} VERBATIM)
  list(APPEND compressed ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
# What the install takes beside the programs; `make install` and `make deb` build it.
add_custom_target(marlo-install-files ALL DEPENDS ${compressed})

# Installing builds nothing by itself: the Makefile builds the programs and marlo-install-files
# first, so an install or a package from a tree with the tests in it does not build the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
