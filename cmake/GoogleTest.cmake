# GoogleTest: the system's prebuilt library on Linux; built from Debian's googletest sources
# when cross-compiling for Windows.
if(WIN32)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(googletest_sources /usr/src/googletest)
  if(EXISTS ${googletest_sources}/CMakeLists.txt)
    set(googletest_found ON)
  endif()
  pawnsmith_require_dependency(FOUND "${googletest_found}" WHAT "The GoogleTest sources ${googletest_sources}"
    PACKAGES googletest OPTION PAWNSMITH_BUILD_TESTS)
  add_subdirectory(${googletest_sources} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # googletest's own CMake already defines the GTest:: aliases.
else()
  find_package(GTest QUIET)
  pawnsmith_require_dependency(FOUND "${GTest_FOUND}" WHAT "GoogleTest"
    PACKAGES libgtest-dev libgmock-dev OPTION PAWNSMITH_BUILD_TESTS)
endif()
include(GoogleTest)
include(${CMAKE_CURRENT_LIST_DIR}/SkipReporting.cmake)

# pawnsmith_runs_wine(test...): tests (of the calling folder) that run Windows programs under wine;
# the suite's last check, that no wine process is left, waits for them.
function(pawnsmith_runs_wine)
  if(CMAKE_CROSSCOMPILING)
    set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine_suite)
  endif()
endfunction()

# pawnsmith_add_test(NAME name SOURCES ... LIBS ...): one GoogleTest program under CTest.
function(pawnsmith_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} pawnsmith_test_support GTest::gtest_main pawnsmith_warnings)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(CMAKE_CROSSCOMPILING)
    # Discovery would need to run the program at build time; register it whole instead, through
    # a runner that reports it skipped when a case skipped and none failed.
    add_test(NAME ${T_NAME} COMMAND ${PAWNSMITH_WHOLE_PROGRAM_RUNNER} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${T_NAME}>)
    set_tests_properties(${T_NAME} PROPERTIES SKIP_RETURN_CODE ${PAWNSMITH_SKIP_RETURN_CODE})
    pawnsmith_runs_wine(${T_NAME})
  else()
    # One case a process: GoogleTest's summary names a skip, which CTest then reports as skipped
    # rather than passed.
    # The cache and settings folders in the build tree: no test leaves its pictures, templates or
    # dialog size in the user's own.
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
      PROPERTIES SKIP_REGULAR_EXPRESSION "${PAWNSMITH_GTEST_SKIP_REGEX}"
                 ENVIRONMENT "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config")
  endif()
endfunction()
