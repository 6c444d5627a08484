# tl_library(NAME SOURCES ... LINKS ...): one engine library, shared, on the ground floor TLCommon,
# exporting only its interface.
function(tl_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC TLCommon PRIVATE ${ARG_LINKS})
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
