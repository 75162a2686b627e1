# One library per subsystem folder (a subfolder with its own CMakeLists.txt is a library of its
# own), built from every source file in it, so that adding a file
# never needs an edit here. DEPENDS names the libraries of the layers below.
function(tabulo_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE tabulo_warnings)
endfunction()

# Every test file of a test folder becomes part of one GoogleTest binary, registered with CTest,
# so a test that is written is always run.
function(tabulo_test_folder name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} tabulo_test_support GTest::gtest_main
                        tabulo_warnings)
  target_compile_definitions(${name} PRIVATE
    TABULO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TABULO_BINARY="$<TARGET_FILE:tabulo>")
  add_dependencies(${name} tabulo)
  # The tests are listed when CTest runs, not when they are built, so that the corpus found then
  # (TABULO_CORPUS) decides which corpus tests there are; the state file lists them again when it
  # changes.
  set(TEST_TARGET ${name})
  configure_file("${PROJECT_SOURCE_DIR}/tests/corpus_state.cmake.in"
                 "${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus_state.cmake" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
               "${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus_state.cmake")
  # Every test runs with the self-check of the story positions on (word::IndexSelfCheck), the
  # command-line program it starts included.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 600 ENVIRONMENT "TABULO_CHECK_INDEX=1")
endfunction()
