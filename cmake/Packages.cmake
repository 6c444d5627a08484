# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# Debian packages of the three install components (see Tessaloom.cmake), installed into /usr:
#   cpack --config build/CPackConfig.cmake -B packages
# makes libtessaloom1 (the engine's libraries), libtessaloom-dev (what building a game on the
# engine needs) and cantovar (the game). dpkg-shlibdeps names the system's libraries each package
# depends on; the packages depend on each other at the same version.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cantovar)
set(CPACK_PACKAGE_VENDOR "The Tessaloom and Cantovar authors")
set(CPACK_PACKAGE_CONTACT ${TL_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${TL_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# Installed with DESTDIR into /usr, so that the install rules see the prefix the files will have.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development Game)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianGames.cmake)
# The engine's own libraries, which the game's programs need, are found in the build.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${TL_RUN_DIR})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${TL_PACKAGE_Runtime})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The libraries' cache is brought up to date by the ldconfig trigger.
file(WRITE ${PROJECT_BINARY_DIR}/packages/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/packages/triggers)
set(TL_ENGINE_DESCRIPTION "Tessaloom is a small game engine: an application frame, and libraries
for rendering on OpenGL (display, fonts), error reports with a dialog, ini
configuration, an on-screen debug menu, a frame profiler, spline paths and
non-blocking TCP and UDP sockets.")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "Tessaloom game engine - shared libraries
${TL_ENGINE_DESCRIPTION}
.
This package holds the shared libraries that programs built on the engine use.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${TL_PACKAGE_Development})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
# The frame's window needs SDL 2 at link time (tessaloom.pc requires sdl2).
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS libsdl2-dev)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "Tessaloom game engine - development files
${TL_ENGINE_DESCRIPTION}
.
This package holds what building a game on the engine needs: the headers, the
static program frame, the CMake package (find_package(Tessaloom)) and the
pkg-config file, and ObjToD3U, which turns Wavefront OBJ models into the
engine's D3U meshes.")

set(CPACK_DEBIAN_GAME_PACKAGE_NAME ${TL_PACKAGE_Game})
set(CPACK_COMPONENT_GAME_DEPENDS Runtime)
set(CPACK_COMPONENT_GAME_DESCRIPTION "political strategy game: win a city's districts over
Cantovar is a real-time political strategy game on a 3D map of districts. You
play one of five social classes against the others, played by the computer: win
people and leaders over, take zone after zone, and once you hold more than half
of them call an election in your town hall and keep the majority. Three levels,
four difficulties, and a level editor.")

include(CPack)
