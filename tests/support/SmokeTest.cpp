// Stands in for a test folder that has no test yet, so each binary exists.
#include <gtest/gtest.h>

TEST(Harness, Starts) { SUCCEED(); }
