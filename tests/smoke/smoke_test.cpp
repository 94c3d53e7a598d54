/*
 * Shows only that a gtest program can be built and run.
 */
#include <gtest/gtest.h>

TEST(Smoke, BuildsAndRuns) { SUCCEED(); }
