# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
# The engine's documentation for game programmers, installed in share/doc/tessaloom with the
# development files: the guide (docs/guide), the examples a game is built like, each with a
# CMakeLists.txt that finds the installed engine, and the reference made by Doxygen from the
# public headers (target Reference, part of the build when Doxygen is found).
set(TL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tessaloom)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/guide/ DESTINATION ${TL_DOC_DIR} COMPONENT Development)
foreach(example hello sprites network)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/${example} DESTINATION ${TL_DOC_DIR}/examples
    COMPONENT Development)
endforeach()

option(TL_REFERENCE "Make the engine's reference with Doxygen, when it is found" ${PROJECT_IS_TOP_LEVEL})
if(NOT TL_REFERENCE)
  return()
endif()
find_program(TL_DOXYGEN doxygen)
find_package(Python3 COMPONENTS Interpreter)
if(NOT TL_DOXYGEN OR NOT Python3_FOUND)
  message(STATUS "Doxygen or Python 3 not found: no reference of the engine's headers (apt-get install doxygen)")
  return()
endif()
set(TL_REFERENCE_DIR ${CMAKE_CURRENT_BINARY_DIR}/reference)
get_property(headers GLOBAL PROPERTY TL_PUBLIC_HEADERS)
list(JOIN headers " " TL_REFERENCE_INPUT)
string(APPEND TL_REFERENCE_INPUT " ${PROJECT_SOURCE_DIR}/docs/reference/mainpage.md")
configure_file(${PROJECT_SOURCE_DIR}/docs/reference/Doxyfile.in ${TL_REFERENCE_DIR}/Doxyfile @ONLY)
# Made again only when a header, the configuration or the filter changes.
add_custom_command(OUTPUT ${TL_REFERENCE_DIR}/html/index.html
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${TL_REFERENCE_DIR}/html
  COMMAND ${TL_DOXYGEN} ${TL_REFERENCE_DIR}/Doxyfile
  DEPENDS ${headers} ${TL_REFERENCE_DIR}/Doxyfile ${PROJECT_SOURCE_DIR}/docs/reference/doc_comments.py
    ${PROJECT_SOURCE_DIR}/docs/reference/mainpage.md
  COMMENT "Making the engine's reference with Doxygen (its warnings: ${TL_REFERENCE_DIR}/warnings.txt)")
add_custom_target(Reference ALL DEPENDS ${TL_REFERENCE_DIR}/html/index.html)
install(DIRECTORY ${TL_REFERENCE_DIR}/html/ DESTINATION ${TL_DOC_DIR}/reference COMPONENT Development)
