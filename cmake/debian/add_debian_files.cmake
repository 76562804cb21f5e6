# Run by CPack after it has installed the package's files into its staging folder: adds the files
# Debian's policy wants in every package, which an install for other systems does without.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/${CPACK_MARLO_DOCDIR}")
set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

file(COPY "${CPACK_MARLO_DEBIAN_DIR}/copyright" DESTINATION "${doc}" FILE_PERMISSIONS ${readable})

# The changelog of a package made from this tree: one entry for its version.
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(changelog "${CPACK_MARLO_BINARY_DIR}/install/changelog")
file(WRITE "${changelog}" "marlo (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * MARLO POKER ${CPACK_PACKAGE_VERSION}, packaged from its sources.

 -- ${CPACK_PACKAGE_CONTACT}  ${date}
")
execute_process(COMMAND gzip -9nf "${changelog}" COMMAND_ERROR_IS_FATAL ANY)
file(COPY "${changelog}.gz" DESTINATION "${doc}" FILE_PERMISSIONS ${readable})

file(MAKE_DIRECTORY "${root}/share/lintian/overrides")
configure_file("${CPACK_MARLO_DEBIAN_DIR}/lintian-overrides" "${root}/share/lintian/overrides/marlo"
               COPYONLY)
file(CHMOD "${root}/share/lintian/overrides/marlo" PERMISSIONS ${readable})
