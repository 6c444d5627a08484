# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# tl_export(TARGET NAME): a target of the engine package, Tessaloom::NAME both in this tree and
# for find_package(Tessaloom); installed in lib/.
function(tl_export target name)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  add_library(Tessaloom::${name} ALIAS ${target})
  install(TARGETS ${target} EXPORT TessaloomTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
endfunction()

# tl_install_headers(HEADER ...): public headers of the current folder, installed under
# include/tessaloom/ at their place in the tree, so that they include each other as in the tree.
function(tl_install_headers)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(header ${ARGN})
    get_filename_component(subfolder ${header} DIRECTORY)
    install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tessaloom/${folder}/${subfolder})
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

# tl_install_programs(TARGET ...): programs installed in bin/, finding the libraries in lib/.
function(tl_install_programs)
  set_target_properties(${ARGN} PROPERTIES INSTALL_RPATH "${TL_PROGRAM_INSTALL_RPATH}")
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# tl_test(NAME SOURCES ... LINKS ... [GRAPHICAL]): one GoogleTest binary, one CTest entry.
function(tl_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} tl_test_support GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_target_properties(${name} PROPERTIES BUILD_RPATH "${TL_RUN_DIR}")
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "SDL_VIDEODRIVER=offscreen;SDL_NO_SIGNAL_HANDLERS=1;TESSALOOM_NO_DIALOG=1")
endfunction()
