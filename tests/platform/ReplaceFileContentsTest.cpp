// Whole-file replacement: links written through, modes and owners kept, the temporary file its
// own (never another file, never through a link), and a save that cannot work refused before
// anything is written.
#include "platform/files/ReplaceFile.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "base/Errors.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

namespace fs = std::filesystem;
using test::ReadTextFile;
using test::TempFolder;
using test::WriteTextFile;

// Compares as a set because directory iteration gives no fixed order. Names that begin with a dot
// are listed too, so a temporary file left behind shows up in every comparison made with this.
std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST(ReplaceFileContents, AnUnrelatedFileBesideTheTargetSurvives) {
  // Neither a FILE.new that happens to lie there nor a temporary file left by a killed save
  // stands in the way, and neither is touched.
  TempFolder folder;
  const fs::path file = folder / "t.ldr";
  WriteTextFile(file, "old\n");
  WriteTextFile(folder / "t.ldr.new", "mine\n");
  WriteTextFile(folder / ".t.ldr.00000000", "left by a killed save\n");
  platform::ReplaceFileContents(file.string(), "new\n");
  // The second save replaces a file that a save has itself put in place, and the listing below
  // then covers what both of them left.
  platform::ReplaceFileContents(file.string(), "newer\n");
  EXPECT_EQ(ReadTextFile(file), "newer\n");
  EXPECT_EQ(ReadTextFile(folder / "t.ldr.new"), "mine\n");
  EXPECT_EQ(ReadTextFile(folder / ".t.ldr.00000000"), "left by a killed save\n");
  EXPECT_EQ(Entries(folder.Path()), (std::set<std::string>{"t.ldr", "t.ldr.new", ".t.ldr.00000000"}));
}

#ifndef _WIN32

// The mask drops the file type and keeps the permission bits with set-uid, set-gid and sticky.
// stat follows links, so for a link this is the mode of its target. A failed stat is recorded as a
// test failure but does not stop the caller.
mode_t Mode(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

TEST(ReplaceFileContents, ASymlinkNamedLikeTheOldTemporaryFileIsNotFollowed) {
  // ln -s victim.txt t.ldr.new: the save must neither write into victim.txt nor turn t.ldr
  // into a link to it.
  TempFolder folder;
  WriteTextFile(folder / "victim.txt", "victim\n");
  WriteTextFile(folder / "t.ldr", "old\n");
  // The link target is relative, so it resolves against the folder that holds the link and not
  // against the working directory.
  fs::create_symlink("victim.txt", folder / "t.ldr.new");
  platform::ReplaceFileContents((folder / "t.ldr").string(), "new\n");
  EXPECT_EQ(ReadTextFile(folder / "victim.txt"), "victim\n");
  // is_symlink looks at the entry itself without following it. Had the save renamed the planted
  // link over t.ldr, this is where it would show.
  EXPECT_FALSE(fs::is_symlink(folder / "t.ldr"));
  EXPECT_EQ(ReadTextFile(folder / "t.ldr"), "new\n");
  EXPECT_EQ(fs::read_symlink(folder / "t.ldr.new"), "victim.txt");
  EXPECT_EQ(Entries(folder.Path()), (std::set<std::string>{"t.ldr", "t.ldr.new", "victim.txt"}));
}

TEST(ReplaceFileContents, ALinkIsWrittenThroughToItsFinalTarget) {
  // Two links in a row, the second into another folder: the file at the end gets the text and
  // the temporary file is made beside it, not beside the first link.
  TempFolder folder;
  fs::create_directory(folder / "real");
  WriteTextFile(folder / "real" / "model.ldr", "old\n");
  // One link is relative and the next absolute, so the save has to resolve a relative target
  // against its link's own folder and also take an absolute one as it stands.
  fs::create_symlink("real/model.ldr", folder / "middle.ldr");
  fs::create_symlink(folder / "middle.ldr", folder / "t.ldr");
  platform::ReplaceFileContents((folder / "t.ldr").string(), "new\n");
  EXPECT_TRUE(fs::is_symlink(folder / "t.ldr"));
  EXPECT_TRUE(fs::is_symlink(folder / "middle.ldr"));
  EXPECT_EQ(ReadTextFile(folder / "real" / "model.ldr"), "new\n");
  // The temporary file belongs in this folder while the save runs, so a single entry afterwards
  // means it was renamed or removed.
  EXPECT_EQ(Entries(folder / "real"), std::set<std::string>{"model.ldr"});
  EXPECT_EQ(Entries(folder.Path()), (std::set<std::string>{"middle.ldr", "real", "t.ldr"}));
}

TEST(ReplaceFileContents, TheModeIsKeptAndANewFileFollowsTheUmask) {
  TempFolder folder;
  for (const mode_t mode : {0600, 0640, 0664, 0755}) {
    // to_string writes the mode in decimal, so 0600 gives the file m384. The names only have to
    // differ from each other.
    const fs::path file = folder / ("m" + std::to_string(mode));
    WriteTextFile(file, "old\n");
    // chmod sets the bits exactly, whereas the mode given at creation is cut by the umask. Without
    // it the starting mode would depend on the environment.
    ASSERT_EQ(chmod(file.c_str(), mode), 0);
    platform::ReplaceFileContents(file.string(), "new\n");
    EXPECT_EQ(Mode(file), mode) << std::oct << mode;
  }
  // A new file has no earlier mode to keep. The usual creation mode 0666 with the bits of 027
  // taken away leaves 0640, which is checked below. The umask belongs to the whole process, so it
  // is put back straight after the save.
  const mode_t previous = umask(027);
  platform::ReplaceFileContents((folder / "fresh").string(), "new\n");
  umask(previous);
  EXPECT_EQ(Mode(folder / "fresh"), 0640u);
}

TEST(ReplaceFileContents, TheOwnerIsKeptWhereTheProcessMay) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
  // chown takes plain numbers, so neither id needs an account or a group on the machine.
  constexpr uid_t Someone = 4321;
  constexpr gid_t SomeGroup = 4322;
  TempFolder folder;
  const fs::path file = folder / "owned.ldr";
  WriteTextFile(file, "old\n");
  ASSERT_EQ(chown(file.c_str(), Someone, SomeGroup), 0);
  platform::ReplaceFileContents(file.string(), "new\n");
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, Someone);
  EXPECT_EQ(status.st_gid, SomeGroup);
  EXPECT_EQ(ReadTextFile(file), "new\n");
}

TEST(ReplaceFileContents, AWriteThatFailsHalfWayLeavesTheOldFileAndNoTemporary) {
  // The file size limit makes the write fail once the temporary file is partly written.
  constexpr rlim_t Limit = 64;
  TempFolder folder;
  const fs::path file = folder / "big.ldr";
  WriteTextFile(file, "old\n");
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  // By default SIGXFSZ ends the process. With the signal ignored, the write beyond the limit
  // returns an error instead, and that error path is what this test is after.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = previous;
  // Only the soft limit is lowered. The hard limit stays, because an unprivileged process may
  // raise its soft limit again only as far as the hard one.
  limited.rlim_cur = Limit;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  std::string message;
  try {
    // 256 bytes against a limit of 64, so the content cannot fit however the writes are divided.
    platform::ReplaceFileContents(file.string(), std::string(4 * Limit, 'x'));
  } catch (const EInOutError& e) {
    message = e.what();
  }
  // The limit holds for every file the process writes, so it is lifted before the checks and
  // before later tests run.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  // If nothing was thrown, message is still empty and the search fails, so this line also proves
  // that the save reported its failure.
  EXPECT_NE(message.find(file.string()), std::string::npos) << message;
  EXPECT_EQ(ReadTextFile(file), "old\n");
  EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"big.ldr"});
}

TEST(ReplaceFileContents, ASaveKilledHalfWayLeavesTheOldFileAndDoesNotHinderTheNext) {
  // The file size limit's signal kills the child outright in the middle of its write, with
  // no chance to clean up, as kill -9 would.
  constexpr rlim_t Limit = 64;
  TempFolder folder;
  const fs::path file = folder / "t.ldr";
  WriteTextFile(file, "old\n");
  // Limits and signal handling set in the child stay in the child, so nothing has to be restored
  // in the test process.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The default action of SIGXFSZ also dumps core. A core limit of zero keeps the expected death
    // from leaving a core file.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // An ignored signal stays ignored across fork. The default action is set explicitly so that
    // the signal really kills the child.
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limited{Limit, Limit};
    setrlimit(RLIMIT_FSIZE, &limited);
    try {
      platform::ReplaceFileContents(file.string(), std::string(4 * Limit, 'x'));
    } catch (...) {
    }
    // Reached only if the save returned or threw. _exit ends the child without running the test
    // framework's remaining work a second time, and the normal exit makes the WIFSIGNALED check
    // below fail.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed";
  EXPECT_EQ(ReadTextFile(file), "old\n");
  std::set<std::string> left = Entries(folder.Path());
  left.erase("t.ldr");
  ASSERT_EQ(left.size(), 1u);
  const std::string temporary = *left.begin();
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(temporary.rfind(".t.ldr.", 0), 0u) << temporary;
  // The kernel accepts bytes up to the limit and raises the signal for what lies beyond, so 64 of
  // the 256 bytes are on disk.
  EXPECT_EQ(fs::file_size(folder / temporary), Limit);

  platform::ReplaceFileContents(file.string(), "new\n");
  EXPECT_EQ(ReadTextFile(file), "new\n");
  // The killed save's file is still there, and the new save has left none of its own.
  EXPECT_EQ(Entries(folder.Path()), (std::set<std::string>{"t.ldr", temporary}));
}

// Each case builds its situation in a fresh folder and names a fragment of the expected message.
// The same path then goes to SaveTarget and to ReplaceFileContents, and both must throw
// EInOutError and leave the folder's entries as they were.
TEST(SaveTarget, RefusesWhatCouldNotBeSavedWithoutTouchingAnything) {
  struct Case {
    const char* name;
    std::function<std::string(const fs::path& folder)> prepare;  // gives the path to save
    const char* message;
  };
  // A name of 250 characters fits the common limit of 255. A temporary name in the form
  // .t.ldr.00000000 is ten characters longer than its target, so it would need 260.
  const std::string tooLong(250, 'n');
  const Case cases[] = {
      {"read-only by its mode bits", [](const fs::path& f) {
         WriteTextFile(f / "r.ldr", "old\n");
         // This case is not skipped for root, who could open the file for writing regardless, so
         // the refusal has to come from the mode bits.
         chmod((f / "r.ldr").c_str(), 0444);
         return (f / "r.ldr").string();
       }, "read-only"},
      {"a link to a read-only file", [](const fs::path& f) {
         WriteTextFile(f / "r.ldr", "old\n");
         chmod((f / "r.ldr").c_str(), 0444);
         fs::create_symlink("r.ldr", f / "l.ldr");
         return (f / "l.ldr").string();
       }, "read-only"},
      {"a dangling link", [](const fs::path& f) {
         fs::create_symlink("gone.ldr", f / "l.ldr");
         return (f / "l.ldr").string();
       }, "does not exist"},
      {"a loop of links", [](const fs::path& f) {
         // Creating a link does not check its target, so the first may point to a name that does
         // not exist yet.
         fs::create_symlink("b.ldr", f / "a.ldr");
         fs::create_symlink("a.ldr", f / "b.ldr");
         return (f / "a.ldr").string();
       }, "loop"},
      {"a missing folder", [](const fs::path& f) { return (f / "absent" / "x.ldr").string(); },
       "does not exist"},
      {"a folder", [](const fs::path& f) {
         fs::create_directory(f / "d.ldr");
         return (f / "d.ldr").string();
       }, "not a regular file"},
      {"a name too long for the temporary name", [&](const fs::path& f) { return (f / tooLong).string(); },
       "too long to be saved safely"},
      {"a name too long for the folder", [](const fs::path& f) { return (f / std::string(300, 'n')).string(); },
       "is too long: 300 characters"},
      {"a path too long", [](const fs::path& f) {
         // The path is only built as text, past the 4096 bytes Linux allows. None of these folders
         // is created.
         std::string path = f.string();
         while (path.size() < 5000) path += "/folder";
         return path + "/x.ldr";
       }, "The path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string path = c.prepare(folder.Path());
    // Taken after prepare, so the files and links of the case itself belong to the expected state.
    const std::set<std::string> before = Entries(folder.Path());
    for (const auto& attempt : {std::function<void()>([&] { platform::SaveTarget(path); }),
                                std::function<void()>([&] { platform::ReplaceFileContents(path, "new\n"); })}) {
      try {
        attempt();
        ADD_FAILURE() << "not refused";
      } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        // Standard libraries begin the text of a filesystem_error with these words. Their absence
        // shows that the message was worded for the user and not passed on from the library.
        EXPECT_EQ(std::string(e.what()).find("filesystem error"), std::string::npos) << e.what();
      }
    }
    EXPECT_EQ(Entries(folder.Path()), before);
    // Only the read-only cases create r.ldr. The others have no old content to compare.
    if (fs::is_regular_file(folder / "r.ldr")) {
      EXPECT_EQ(ReadTextFile(folder / "r.ldr"), "old\n");
    }
  }
}

TEST(SaveTarget, AFolderThatIsNotWritableIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write into any folder, so none is refused to it";
  TempFolder folder;
  fs::create_directory(folder / "locked");
  // Mode 0555 still lets the folder be entered and listed, but no entry can be created in it.
  chmod((folder / "locked").c_str(), 0555);
  const std::string path = (folder / "locked" / "x.ldr").string();
  try {
    platform::ReplaceFileContents(path, "new\n");
    ADD_FAILURE() << "not refused";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("not writable"), std::string::npos) << e.what();
  }
  chmod((folder / "locked").c_str(), 0755);
  EXPECT_TRUE(fs::is_empty(folder / "locked"));
}

TEST(SaveTarget, IsTheFileAtTheEndOfTheLinks) {
  TempFolder folder;
  WriteTextFile(folder / "real.ldr", "old\n");
  fs::create_symlink("real.ldr", folder / "link.ldr");
  // A link gives the file it leads to, a plain file gives itself, and a name that does not exist
  // yet gives its own path, since saving a new file is allowed.
  EXPECT_EQ(platform::SaveTarget((folder / "link.ldr").string()), (folder / "real.ldr").string());
  EXPECT_EQ(platform::SaveTarget((folder / "real.ldr").string()), (folder / "real.ldr").string());
  EXPECT_EQ(platform::SaveTarget((folder / "new.ldr").string()), (folder / "new.ldr").string());
}

#endif  // !_WIN32

}  // namespace
}  // namespace pawnsmith
