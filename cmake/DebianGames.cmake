# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# Run by cpack once the files are staged, before they are packed: Debian keeps the programs of
# games in /usr/games, so the game's package has them there (an install with cmake --install
# keeps them in bin/). They find their shipped files in share/cantovar/ beside games/ as beside
# bin/.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/Game${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB programs "${staged}/bin/*")
file(MAKE_DIRECTORY "${staged}/games")
foreach(program ${programs})
  get_filename_component(name "${program}" NAME)
  file(RENAME "${program}" "${staged}/games/${name}")
endforeach()
file(REMOVE_RECURSE "${staged}/bin")
