# How a test tells CTest it skipped, shared by the suites and by the test of that machinery.
# A shell test or a program run whole exits with this code:
set(PAWNSMITH_SKIP_RETURN_CODE 77)
# GoogleTest's summary of a program that ran one case and skipped it. ("." stands for the closing
# bracket, which gtest_discover_tests' generated file would otherwise need escaped twice.) Stricter
# than a bare "[  SKIPPED ]", which a case's own output might hold.
set(PAWNSMITH_GTEST_SKIP_REGEX "  SKIPPED . 1 test, listed below")
# Runs a GoogleTest program as one test: skipped when a case skipped and none failed.
set(PAWNSMITH_WHOLE_PROGRAM_RUNNER ${CMAKE_CURRENT_LIST_DIR}/../tests/support/RunWholeProgram.sh)
