# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# The install is made of three components, which a distribution ships as three packages:
#   Runtime      the engine's shared libraries (libtessaloom1)
#   Development  headers, the static program frame, the CMake and pkg-config files, the link
#                names libTL*.so, and ObjToD3U, the tool that makes meshes (libtessaloom-dev)
#   Game         Cantovar and CantovarEditor with share/cantovar, desktop entries, icons, the
#                AppStream metainfo and the manual pages (cantovar)
# Each has its documentation folder, share/doc/PACKAGE, named after its package.
set(TL_PACKAGE_Runtime libtessaloom${PROJECT_VERSION_MAJOR})
set(TL_PACKAGE_Development libtessaloom-dev)
set(TL_PACKAGE_Game cantovar)

# tl_install_runpath(TARGET DESTINATION COMPONENT): the run path the target was installed with is
# taken out again when the install lands in a folder the system searches for libraries itself
# (/usr/lib, as a distribution's package does): there it would only be in the way. The prefix is
# known only when installing (cmake --install --prefix, cpack), so that is when this is decided.
set(TL_SYSTEM_LIBRARY_FOLDERS ${CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES} ${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES})
function(tl_install_runpath target destination component)
  install(CODE "
    set(tl_system_folders \"${TL_SYSTEM_LIBRARY_FOLDERS}\")
    get_filename_component(tl_libdir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}\" ABSOLUTE)
    list(FIND tl_system_folders \"\${tl_libdir}\" tl_system)
    if(tl_system GREATER -1)
      file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\")
    endif()" COMPONENT ${component})
endfunction()

# tl_export(TARGET NAME): a target of the engine package, Tessaloom::NAME both in this tree and
# for find_package(Tessaloom); installed in lib/, a shared library in Runtime (its link name in
# Development), a static one in Development.
function(tl_export target name)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  add_library(Tessaloom::${name} ALIAS ${target})
  install(TARGETS ${target} EXPORT TessaloomTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL SHARED_LIBRARY)
    tl_install_runpath(${target} ${CMAKE_INSTALL_LIBDIR} Runtime)
  endif()
endfunction()

# tl_install_headers(HEADER ...): public headers of the current folder, installed under
# include/tessaloom/ at their place in the tree, so that they include each other as in the tree.
# The global property TL_PUBLIC_HEADERS lists them all (the reference is made from them).
function(tl_install_headers)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(header ${ARGN})
    get_filename_component(subfolder ${header} DIRECTORY)
    install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tessaloom/${folder}/${subfolder}
      COMPONENT Development)
    set_property(GLOBAL APPEND PROPERTY TL_PUBLIC_HEADERS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
  endforeach()
endfunction()

# tl_library(NAME SOURCES ... LINKS ... HEADERS ...): one engine library, shared, on the ground
# floor TLCommon, exporting only its interface; versioned (libNAME.so.MAJOR) and installed with
# its public headers. In the package it is Tessaloom::NAME without "TL".
function(tl_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;HEADERS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC TLCommon PRIVATE ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  string(REGEX REPLACE "^TL" "" exportName ${name})
  tl_export(${name} ${exportName})
  tl_install_headers(${ARG_HEADERS})
endfunction()

# tl_install_programs(TARGET ... [COMPONENT NAME]): programs installed in bin/ (in the Game
# component unless told), finding the libraries in lib/.
function(tl_install_programs)
  cmake_parse_arguments(ARG "" "COMPONENT" "" ${ARGN})
  if(NOT ARG_COMPONENT)
    set(ARG_COMPONENT Game)
  endif()
  set_target_properties(${ARG_UNPARSED_ARGUMENTS} PROPERTIES INSTALL_RPATH "${TL_PROGRAM_INSTALL_RPATH}")
  install(TARGETS ${ARG_UNPARSED_ARGUMENTS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${ARG_COMPONENT})
  foreach(program ${ARG_UNPARSED_ARGUMENTS})
    tl_install_runpath(${program} ${CMAKE_INSTALL_BINDIR} ${ARG_COMPONENT})
  endforeach()
endfunction()

# tl_test(NAME SOURCES ... LINKS ... [GRAPHICAL]): one GoogleTest binary, one CTest entry.
function(tl_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} tl_test_support GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_target_properties(${name} PROPERTIES BUILD_RPATH "${TL_RUN_DIR}")
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The tests read the debug output. What they play goes to SDL's audio output that plays into
  # nothing, whatever sound the machine has.
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;SDL_NO_SIGNAL_HANDLERS=1;TESSALOOM_NO_DIALOG=1;TESSALOOM_DEBUG_OUTPUT=1")
endfunction()
