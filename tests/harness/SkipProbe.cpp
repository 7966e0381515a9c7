// A GoogleTest program for the tests of the skip machinery (not a suite of its own): one case
// passes, one lacks a dependency. Its reason holds the characters a results file must escape.
#include <gtest/gtest.h>

#include "tests/support/MissingDependency.h"

TEST(Probe, Passes) { SUCCEED(); }

TEST(Probe, LacksXvfb) { PAWNSMITH_SKIP_WITHOUT("Xvfb", "Xvfb is not installed <here> & " << 2 << " more"); }
