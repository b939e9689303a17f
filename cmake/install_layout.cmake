# Where `cmake --install` puts the game, laid out as Debian lays out its games: the program in
# PREFIX/games (on Debian's PATH), its data in PREFIX/share/games/updraft, and the window module,
# which no other program loads, in a private folder under the library folder. The program finds
# the other two relative to itself, so any prefix works, even one chosen only at install time.
include(GNUInstallDirs)
set(UPDRAFT_INSTALL_BINDIR "games" CACHE STRING "Folder of the installed program")
set(UPDRAFT_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/games/updraft" CACHE STRING
  "Folder of the installed assets")
set(UPDRAFT_INSTALL_MODULEDIR "${CMAKE_INSTALL_LIBDIR}/updraft" CACHE STRING
  "Folder of the installed window module")
set(UPDRAFT_APP_ID "org.updraft.Updraft" CACHE STRING
  "The reverse-DNS name of the desktop entry and the AppStream component")

# The path from the installed program's folder to another install folder. Folders given
# relative to the prefix stay relative to each other whatever the prefix.
function(updraft_path_from_program out folder)
  set(program "${UPDRAFT_INSTALL_BINDIR}")
  cmake_path(ABSOLUTE_PATH program BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
  cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
  file(RELATIVE_PATH path "${program}" "${folder}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()
updraft_path_from_program(UPDRAFT_ASSETS_FROM_PROGRAM "${UPDRAFT_INSTALL_DATADIR}")
updraft_path_from_program(UPDRAFT_MODULE_FROM_PROGRAM "${UPDRAFT_INSTALL_MODULEDIR}")
