// A batch of look-ups finds what the single look-up finds, sees each file's own changes on every
// call, and a new batch sees the files added to its folders before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/files/Files.h"
#include "tests/support/TestLibrary.h"

namespace fs = std::filesystem;

namespace pawnsmith {
namespace {

class LookupBatch : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(temp_ / "ldraw" / "parts" / "s");
    fs::create_directories(temp_ / "ldraw" / "p" / "48");
    test::WriteTextFile(Parts() / "s" / "3626bs01.dat", "0 subpart\r\n");
    test::WriteTextFile(Parts() / "3626b.dat", "0 head\r\n");
    test::WriteTextFile(temp_.Path() / "ldraw" / "p" / "stud.dat", "0 stud\r\n");
  }
  fs::path Parts() const { return temp_.Path() / "ldraw" / "parts"; }
  // The host's style: upper-case names joined with "\".
  std::string Host(const std::string& rest) const { return temp_.Path().string() + "\\" + rest; }
  test::TempFolder temp_;
};

TEST_F(LookupBatch, FindsWhatTheSingleLookUpFinds) {
  files::LookupBatch batch;
  // Twice over, so that the second round goes through the folders the first one mapped.
  for (int round = 0; round < 2; ++round) {
    for (const char* rest : {"LDRAW\\PARTS\\S\\3626BS01.DAT", "LDRAW\\PARTS\\3626B.DAT", "ldraw\\P\\STUD.DAT",
                             "LDRAW\\PARTS\\STUD.DAT",            // looked for where it is not
                             "LDRAW\\MODELS\\STUD.DAT",           // in a folder that is not there
                             "LDRAW\\PARTS\\S\\..\\3626B.DAT",    // through a folder and back
                             "LDRAW\\PARTS\\.\\3626B.DAT", "LDRAW\\PARTS\\S",  // a folder is no file
                             "LDRAW\\PARTS\\S\\", "LDRAW\\PARTS\\3626B.DAT\\X", "LDRAW\\\\PARTS\\\\3626B.DAT"}) {
      const std::string path = Host(rest);
      const auto single = files::StampFile(path);
      const auto batched = files::StampFile(path, batch);
      ASSERT_EQ(batched.has_value(), single.has_value()) << rest;
      if (!single) continue;
      EXPECT_EQ(batched->Path, single->Path) << rest;
      EXPECT_EQ(batched->Stamp, single->Stamp) << rest;
    }
  }
  EXPECT_FALSE(files::StampFile("", batch));
}

TEST_F(LookupBatch, SeesEachFilesOwnChangesOnEveryCall) {
  files::LookupBatch batch;
  const std::string path = Host("LDRAW\\PARTS\\3626B.DAT");
  const auto before = files::StampFile(path, batch);
  ASSERT_TRUE(before);
  test::WriteTextFile(Parts() / "3626b.dat", "0 head, edited with a longer line\r\n");
  const auto after = files::StampFile(path, batch);
  ASSERT_TRUE(after);
  EXPECT_NE(after->Stamp, before->Stamp);
  fs::remove(Parts() / "3626b.dat");
  EXPECT_FALSE(files::StampFile(path, batch));
}

TEST_F(LookupBatch, ANewBatchSeesFilesAddedSinceTheLastOne) {
  const std::string path = Host("LDRAW\\PARTS\\S\\NEW.DAT");
  {
    files::LookupBatch batch;
    ASSERT_FALSE(files::StampFile(path, batch));
  }
  test::WriteTextFile(Parts() / "s" / "new.dat", "0 new\r\n");
  files::LookupBatch batch;
  EXPECT_TRUE(files::StampFile(path, batch));
  // A folder that was missing, created between two batches.
  const std::string models = Host("LDRAW\\MODELS\\PART.DAT");
  ASSERT_FALSE(files::StampFile(models, batch));
  fs::create_directories(temp_ / "ldraw" / "models");
  test::WriteTextFile(temp_.Path() / "ldraw" / "models" / "part.dat", "0 part\r\n");
  files::LookupBatch next;
  EXPECT_TRUE(files::StampFile(models, next));
}

}  // namespace
}  // namespace pawnsmith
