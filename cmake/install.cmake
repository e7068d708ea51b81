# `cmake --install BUILD --prefix P`: the program in P/bin, the game module it loads in
# P/lib/games/quillo (found from the program as ../lib/games/quillo), the game's content and built assets
# in P/share/quillo (found from the program as ../share/quillo), and the desktop files where
# menus, software centres and `man` look for them.

include(GNUInstallDirs)
set(QUILLO_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/quillo)

install(TARGETS quillo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS quillo_game_module LIBRARY DESTINATION ${QUILLO_GAME_MODULE_INSTALL_DIR})

# What the game reads at run time; the art and sound sources stay behind.
install(FILES ${CMAKE_SOURCE_DIR}/content/build.json ${CMAKE_SOURCE_DIR}/content/project.json
        DESTINATION ${QUILLO_INSTALL_DATA}/content)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/scenes ${CMAKE_SOURCE_DIR}/content/templates
                  ${CMAKE_SOURCE_DIR}/content/levels ${CMAKE_SOURCE_DIR}/content/pieces
                  ${CMAKE_SOURCE_DIR}/content/animators ${CMAKE_SOURCE_DIR}/content/i18n
        DESTINATION ${QUILLO_INSTALL_DATA}/content)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/atlases ${CMAKE_BINARY_DIR}/assets/sound
                  ${CMAKE_BINARY_DIR}/assets/scenes
        DESTINATION ${QUILLO_INSTALL_DATA}/assets
        PATTERN ".*" EXCLUDE)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/quillo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUILLO_DESKTOP_OUT}/quillo.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${QUILLO_ICON_THEME} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${QUILLO_MANUAL_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${QUILLO_DESKTOP_OUT}/copyright ${QUILLO_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})
