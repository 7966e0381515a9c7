// Finding, reading and mapping files by the names the host uses.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include <fstream>

#include "base/Errors.h"
#include "platform/files/Files.h"
#include "tests/support/TestLibrary.h"

namespace fs = std::filesystem;

namespace pawnsmith {
namespace {

// The host's style: the base folder, one more backslash, upper-case names joined with "\".
std::string HostPath(const test::TempFolder& temp, const std::string& rest) { return temp.Path().string() + "\\" + rest; }

class Files : public ::testing::Test {
protected:
  // The names on disk are in lower case, while the tests mostly ask in upper case with
  // backslashes.
  void SetUp() override {
    fs::create_directories(temp_ / "ldraw" / "parts" / "s");
    test::WriteTextFile(temp_.Path() / "ldraw" / "parts" / "s" / "3626bs01.dat", "0 subpart\r\n");
  }
  test::TempFolder temp_;
};

TEST_F(Files, FindsLowerCaseFilesThroughUpperCaseBackslashNames) {
  // The four backslashes stand for two in the path, so a doubled separator must be accepted too.
  const std::string path = HostPath(temp_, "LDRAW\\\\PARTS\\S\\3626BS01.DAT");
  const auto found = files::FindFile(path);
  ASSERT_TRUE(found);
  EXPECT_TRUE(files::FileExists(path));
  EXPECT_EQ(files::ReadWholeFile(*found), "0 subpart\r\n");
  EXPECT_EQ(files::ReadWholeFile(path), "0 subpart\r\n");
#ifndef _WIN32
  // The result carries the names as they are on disk, not as they were asked for.
  EXPECT_EQ(*found, (temp_.Path() / "ldraw" / "parts" / "s" / "3626bs01.dat").string());
#endif
}

// Covers a missing file, a folder in place of a file, a missing folder, a file used as a folder
// and a trailing separator.
TEST_F(Files, FindsNothingWhereThereIsNoFile) {
  for (const char* rest : {"LDRAW\\PARTS\\S\\MISSING.DAT", "LDRAW\\PARTS\\S", "LDRAW\\NOFOLDER\\3626BS01.DAT",
                           "LDRAW\\PARTS\\S\\3626BS01.DAT\\MORE", "LDRAW\\PARTS\\S\\"}) {
    EXPECT_FALSE(files::FindFile(HostPath(temp_, rest))) << rest;
  }
  EXPECT_FALSE(files::FindFile(""));
}

TEST_F(Files, SeesFilesAddedAndRemovedAfterAFolderWasRead) {
  const std::string path = HostPath(temp_, "LDRAW\\PARTS\\S\\NEW.DAT");
  ASSERT_FALSE(files::FindFile(path));
  test::WriteTextFile(temp_.Path() / "ldraw" / "parts" / "s" / "new.dat", "0 new\n");
  EXPECT_TRUE(files::FindFile(path));
  fs::remove(temp_.Path() / "ldraw" / "parts" / "s" / "new.dat");
  EXPECT_FALSE(files::FindFile(path));
}

#ifndef _WIN32
// Linux, where names are matched through the folders' listings: a folder's time may not move for
// a file added just after the folder was read (its clock ticks coarsely); the file is found all
// the same, by one look and through a batch.
TEST_F(Files, SeesAFileAddedWhereTheFolderKeptItsTime) {
  const fs::path folder = temp_.Path() / "ldraw" / "parts" / "s";
  const std::string path = HostPath(temp_, "LDRAW\\PARTS\\S\\LATE.DAT");
  ASSERT_FALSE(files::FindFile(path));  // the folder is read
  const auto before = fs::last_write_time(folder);
  test::WriteTextFile(folder / "late.dat", "0 late\n");
  fs::last_write_time(folder, before);
  EXPECT_TRUE(files::FindFile(path));
  test::WriteTextFile(folder / "later.dat", "0 later\n");
  fs::last_write_time(folder, before);
  files::LookupBatch batch;
  EXPECT_TRUE(files::StampFile(HostPath(temp_, "LDRAW\\PARTS\\S\\LATER.DAT"), batch));
}
#endif

// A file read where a look-up found it: what the look-up by name reads, and where it has gone
// since, what the name now leads to (another file of the name in another case, or nothing).
TEST_F(Files, AFoundFileIsReadWhereItWasOrLookedForAgain) {
  const std::string path = HostPath(temp_, "LDRAW\\PARTS\\S\\3626BS01.DAT");
  const fs::path onDisk = temp_.Path() / "ldraw" / "parts" / "s" / "3626bs01.dat";
  const auto found = files::StampFile(path);
  ASSERT_TRUE(found);
  EXPECT_EQ(files::ReadFoundFile(*found, path), files::ReadFileIfExists(path));
  fs::remove(onDisk);
  EXPECT_EQ(files::ReadFoundFile(*found, path), std::nullopt);
  test::WriteTextFile(onDisk.parent_path() / "3626BS01.dat", "0 moved\r\n");
  EXPECT_EQ(files::ReadFoundFile(*found, path), std::optional<std::string>("0 moved\r\n"));
}

TEST_F(Files, PrefersTheExactNameAmongNamesThatDifferInCase) {
  const fs::path folder = temp_.Path() / "ldraw" / "parts";
  test::WriteTextFile(folder / "Mixed.dat", "0 Mixed\n");
  test::WriteTextFile(folder / "mixed.dat", "0 mixed\n");
  // Where case is ignored, both names are one file and the second text has replaced the first, so
  // there is nothing to choose between.
  if (fs::equivalent(folder / "Mixed.dat", folder / "mixed.dat")) GTEST_SKIP() << "the file system ignores case";
  EXPECT_EQ(files::ReadWholeFile(HostPath(temp_, "ldraw\\parts\\mixed.dat")), "0 mixed\n");
  EXPECT_EQ(files::ReadWholeFile(HostPath(temp_, "ldraw\\parts\\Mixed.dat")), "0 Mixed\n");
  // Neither name matches exactly here, so this asks only that one is found; the next test settles
  // which.
  EXPECT_TRUE(files::FindFile(HostPath(temp_, "LDRAW\\PARTS\\MIXED.DAT")));
}

// Asked in another case, the name in lower case wins, as a Linux copy of the library keeps its
// names; without one, the first in byte order: never whichever the folder lists first, so both
// orders of making the files give the same answer.
TEST_F(Files, AmongNamesThatDifferOnlyInCaseTheChoiceIsFixed) {
  struct Case {
    std::vector<std::string> OnDisk;
    std::string Asked, Found;
  };
  const Case cases[] = {
      {{"Mixed.dat", "mixed.dat", "MIXED.dat"}, "MIXED.DAT", "mixed.dat"},
      {{"Mixed.dat", "mixed.dat", "MIXED.dat"}, "MIXED.dat", "MIXED.dat"},
      {{"Other.DAT", "OTHER.dat"}, "other.dat", "OTHER.dat"},
      {{"Other.DAT", "OTHER.dat"}, "OtHeR.dAt", "OTHER.dat"},
  };
  int folderNumber = 0;
  for (const Case& c : cases)
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(c.Asked + (reversed ? ", made in reverse order" : ""));
      const std::string name = "case" + std::to_string(folderNumber++);
      const fs::path folder = temp_.Path() / name;
      fs::create_directories(folder);
      std::vector<std::string> order = c.OnDisk;
      if (reversed) std::reverse(order.begin(), order.end());
      for (const std::string& file : order) test::WriteTextFile(folder / file, "0 " + file + "\n");
      if (fs::equivalent(folder / c.OnDisk[0], folder / c.OnDisk[1])) GTEST_SKIP() << "the file system ignores case";
      const std::string asked = HostPath(temp_, name + "\\" + c.Asked);
      const auto found = files::FindFile(asked);
      ASSERT_TRUE(found);
      EXPECT_EQ(fs::path(*found).filename().string(), c.Found);
      // A batch answers from the folder's listing, and so does every look-up once it is read.
      files::LookupBatch batch;
      const auto stamped = files::StampFile(asked, batch);
      ASSERT_TRUE(stamped);
      EXPECT_EQ(fs::path(stamped->Path).filename().string(), c.Found);
      EXPECT_EQ(fs::path(*files::FindFile(asked)).filename().string(), c.Found);
    }
}

// Both errors quote the path as it was asked for. A folder exists but cannot be read as a file,
// and since the reason after the colon comes from the system, only the text before it is compared.
TEST_F(Files, ReadingAMissingOrUnreadableFileRaisesAnErrorNamingIt) {
  const std::string missing = HostPath(temp_, "LDRAW\\PARTS\\MISSING.DAT");
  try {
    files::ReadWholeFile(missing);
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.what(), "The file '" + missing + "' does not exist");
  }
  const std::string folder = (temp_.Path() / "ldraw" / "parts").string();
  try {
    files::ReadWholeFile(folder);
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot read the file '" + folder + "': "), std::string::npos) << e.what();
  }
}

// What is no regular file is named as what it is, not as a folder or a missing file, and a file
// of the user's own that must be one is never taken from something else.
TEST_F(Files, WhatIsNoRegularFileIsNamedAsSuch) {
  const std::string folder = (temp_.Path() / "ldraw" / "parts").string();
  struct Case {
    std::string Path;
    const char* Says;
  };
  std::vector<Case> cases{{folder, "': it is a folder, not a file"}};
#ifndef _WIN32
  cases.push_back({"/dev/null", "Cannot read the file '/dev/null': it is a device, not a regular file"});
  const fs::path fifo = temp_.Path() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  cases.push_back({fifo.string(), "': it is a FIFO (named pipe), not a regular file"});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    try {
      files::ReadRegularFileIfExists(c.Path);
      ADD_FAILURE() << "read";
    } catch (const EInOutError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
    }
    // The FIFO is never opened by the other reader either: it waits only where it is read.
    if (c.Path.find("fifo") != std::string::npos) continue;
    try {
      files::ReadWholeFile(c.Path);
      ADD_FAILURE() << "read";
    } catch (const EInOutError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(files::ReadRegularFileIfExists(HostPath(temp_, "LDRAW\\NONE.INI")), std::nullopt);
  EXPECT_EQ(files::ReadRegularFileIfExists(HostPath(temp_, "NOWHERE\\NONE.INI")), std::nullopt);
  EXPECT_EQ(files::ReadRegularFileIfExists(""), std::nullopt);
  EXPECT_EQ(files::ReadRegularFileIfExists(HostPath(temp_, "LDRAW\\PARTS\\S\\3626BS01.DAT")), "0 subpart\r\n");
}

TEST_F(Files, FoldersAreFoundByTheHostsNames) {
  EXPECT_TRUE(files::FolderExists(HostPath(temp_, "LDRAW\\PARTS")));
  EXPECT_TRUE(files::FolderExists(HostPath(temp_, "LDRAW\\PARTS\\")));
  EXPECT_FALSE(files::FolderExists(HostPath(temp_, "LDRAW\\PARTS\\S\\3626BS01.DAT")));
  EXPECT_FALSE(files::FolderExists(HostPath(temp_, "LDRAW\\MODELS")));
  EXPECT_FALSE(files::FolderExists(""));
}

TEST_F(Files, ReadsEmptyAndBinaryFilesWhole) {
  const fs::path empty = temp_.Path() / "empty.dat";
  test::WriteTextFile(empty, "");
  EXPECT_EQ(files::ReadWholeFile(empty.string()), "");
  std::string bytes;
  // Steps of 7 pass through all 256 byte values, zero and line ends included, so reading must
  // neither stop at a zero nor translate anything. 70000 bytes also exceed a 64 KiB buffer.
  for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<char>(i * 7));
  const fs::path big = temp_.Path() / "big.bin";
  test::WriteTextFile(big, bytes);
  EXPECT_EQ(files::ReadWholeFile(big.string()), bytes);
}

// The folders that exist are matched whatever their case, while a name that is not there yet keeps
// the case it was asked in.
TEST_F(Files, MapsAPathForWritingThroughTheFoldersThatExist) {
  fs::create_directories(temp_.Path() / "ldraw" / "models");
  const std::string model = HostPath(temp_, "LDRAW\\\\MODELS\\PPawnsmith.dat");
  const std::string mapped = files::MapPathForWriting(model);
  { std::ofstream(mapped, std::ios::binary) << "0 figure\n"; }
  // The stream was closed at the end of its braces, so its text has reached the file before this
  // reads it back.
  EXPECT_EQ(files::ReadWholeFile(model), "0 figure\n");
  EXPECT_TRUE(fs::exists(temp_.Path() / "ldraw" / "models" / "PPawnsmith.dat"));
#ifndef _WIN32
  EXPECT_EQ(files::MapPathForWriting(HostPath(temp_, "LDRAW\\MODELS\\PPAWNSMITH.DAT")), mapped)
      << "an existing file keeps its name";
  EXPECT_EQ(mapped, (temp_.Path() / "ldraw" / "models" / "PPawnsmith.dat").string());
  // LDRAW becomes the existing ldraw; NEW and Figure.dat do not exist and stay as written.
  EXPECT_EQ(files::MapPathForWriting(HostPath(temp_, "LDRAW\\NEW\\Figure.dat")),
            (temp_.Path() / "ldraw" / "NEW" / "Figure.dat").string());
#endif
}

}  // namespace
}  // namespace pawnsmith
