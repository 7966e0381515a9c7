// The built plug-in, loaded the way a host loads it.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "plugin/PluginExports.h"
#include "platform/library/SharedLibrary.h"

namespace pawnsmith {
namespace {

class PluginLibrary : public ::testing::Test {
protected:
  platform::SharedLibrary library{PAWNSMITH_PLUGIN_PATH};
};

TEST_F(PluginLibrary, PluginInfoAnswersThroughTheExportedName) {
  auto info = reinterpret_cast<PluginInfoProc>(library.Symbol("Plugin_Info"));
  ASSERT_NE(info, nullptr);
  std::array<char, 300> buffer{};
  info(1, buffer.data(), 255);
  EXPECT_STREQ(buffer.data(), "Pawnsmith");
  info(2, buffer.data(), 255);
  EXPECT_STREQ(buffer.data(), "1.5");
  // Only the low 8 bits of each word count: 0x101 is type 1, 256 is length 0, 300 is 44.
  info(0x101, buffer.data(), 5);
  EXPECT_STREQ(buffer.data(), "Pawns");
  info(1, buffer.data(), 256);
  EXPECT_STREQ(buffer.data(), "");
  info(1, buffer.data(), 300);
  EXPECT_STREQ(buffer.data(), "Pawnsmith");
  info(7, buffer.data(), 255);
  EXPECT_STREQ(buffer.data(), "pluginPawnsmith");
}

TEST_F(PluginLibrary, ProcessTextIsExported) {
  EXPECT_NE(library.Symbol("ProcessText"), nullptr);
}

#ifdef _WIN32
TEST_F(PluginLibrary, OrdinalsAreOneForProcessTextAndTwoForPluginInfo) {
  EXPECT_EQ(library.SymbolByOrdinal(1), library.Symbol("ProcessText"));
  EXPECT_EQ(library.SymbolByOrdinal(2), library.Symbol("Plugin_Info"));
}
#endif

}  // namespace
}  // namespace pawnsmith
