#include <gtest/gtest.h>
TEST(Migrate, Placeholder) {}
