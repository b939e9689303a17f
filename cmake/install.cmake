# `cmake --install BUILD --prefix PREFIX` installs the game alone (no tests, benchmarks or
# tools) in the layout of cmake/install_layout.cmake, with what a desktop needs to list it: the
# desktop entry, the icons and the AppStream description.
install(TARGETS updraft RUNTIME DESTINATION "${UPDRAFT_INSTALL_BINDIR}")
if(UPDRAFT_DESKTOP)
  install(TARGETS updraft_window LIBRARY DESTINATION "${UPDRAFT_INSTALL_MODULEDIR}")
endif()
install(DIRECTORY assets/ DESTINATION "${UPDRAFT_INSTALL_DATADIR}" PATTERN README.md EXCLUDE)

# Desktops match the entry to the AppStream component by its file name.
install(FILES data/updraft.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications"
  RENAME "${UPDRAFT_APP_ID}.desktop")
configure_file(data/updraft.metainfo.xml.in "${UPDRAFT_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/${UPDRAFT_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY data/icons/ DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")

# The game has no licence text of its own yet; the fonts' licence ships beside the fonts and in
# the documentation folder.
install(FILES assets/fonts/LICENSE DESTINATION "${CMAKE_INSTALL_DOCDIR}" RENAME LICENSE.fonts)
