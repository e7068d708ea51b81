# Run by CPack between the install and the packing of the Debian package: Debian keeps games
# in /usr/games, and /usr/bin/quillo points there so the game is on every user's PATH (root's
# has no /usr/games). The program still finds /usr/share/quillo as ../share/quillo.
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT EXISTS ${staged}/bin/quillo)
  message(FATAL_ERROR "quillo is not staged in ${staged}/bin")
endif()
file(MAKE_DIRECTORY ${staged}/games)
file(RENAME ${staged}/bin/quillo ${staged}/games/quillo)
file(CREATE_LINK ../games/quillo ${staged}/bin/quillo SYMBOLIC)
