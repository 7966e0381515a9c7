/*
 * Checks the descriptor texts chosen by type code, and that copying one cuts it to a maximum
 * length, ends it with a NUL and writes nothing further.
 */
#include <array>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "plugin/PluginInfo.h"

namespace pawnsmith {
namespace {

struct DescriptorCase {
  std::uint8_t type;
  std::uint8_t maxLength;
  const char* expected;
};

class DescriptorCopy : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(DescriptorCopy, WritesTheTextCutToTheMaximumAndOneNul) {
  const DescriptorCase& c = GetParam();
  std::array<char, 300> buffer;
  // The filler makes a stray write visible. 300 bytes leave room for the longest maximum, 255
  // characters, with the NUL and one byte to inspect.
  buffer.fill('#');
  CopyPluginDescriptor(c.type, buffer.data(), c.maxLength);
  EXPECT_STREQ(buffer.data(), c.expected);
  // Nothing is written past the NUL.
  EXPECT_EQ(buffer[std::strlen(c.expected) + 1], '#');
}

// The maximum counts characters without the NUL: 9 holds all of Pawnsmith and uses ten bytes,
// while 0 still writes the NUL. Codes 0, 7 and 255 share the fallback text.
INSTANTIATE_TEST_SUITE_P(
    TypeCodes, DescriptorCopy,
    ::testing::Values(DescriptorCase{1, 255, "Pawnsmith"}, DescriptorCase{2, 255, "1.5"},
                      DescriptorCase{3, 255, "Generate a Minifig"}, DescriptorCase{6, 255, "0"},
                      DescriptorCase{0, 255, "pluginPawnsmith"},
                      DescriptorCase{7, 255, "pluginPawnsmith"},
                      DescriptorCase{255, 255, "pluginPawnsmith"},
                      DescriptorCase{1, 5, "Pawns"}, DescriptorCase{1, 0, ""},
                      DescriptorCase{1, 9, "Pawnsmith"}, DescriptorCase{3, 8, "Generate"}));

TEST(PluginDescriptor, AuthorAndContactAreFilledIn) {
  EXPECT_FALSE(PluginDescriptor(4).empty());
  EXPECT_EQ(std::string(PluginDescriptor(5)).rfind("Email: ", 0), 0u);
  EXPECT_GT(PluginDescriptor(5).size(), std::string("Email: ").size());
}

}  // namespace
}  // namespace pawnsmith
