// pawnsmith edit and the user's file: what cannot be saved is refused before the dialog opens
// (the stub plug-in is then never called), and what is saved keeps its mode, its link and the
// files beside it.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "tests/app/StubEdit.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

namespace fs = std::filesystem;
using test::ReadTextFile;
using test::TempFolder;
using test::WriteTextFile;

using test::EditRun;
using test::Entries;
using test::kStubLine;

fs::perms WriteBits() { return fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write; }

TEST(EditFileHandling, WhatCannotBeSavedIsRefusedBeforeTheDialogAndWhatIsSavedKeepsItsPlace) {
  struct Case {
    const char* name;
    // Prepares the folder and gives FILE.
    std::function<std::string(const fs::path& folder)> prepare;
    const char* message;  // on stderr when refused; nullptr when the save goes ahead
    // Checks the folder afterwards (the refused cases also check that nothing changed).
    std::function<void(const fs::path& folder)> check;
  };
  const Case cases[] = {
      {"read-only file (444)", [](const fs::path& f) {
         WriteTextFile(f / "t.ldr", "0 old\r\n");
         fs::permissions(f / "t.ldr", WriteBits(), fs::perm_options::remove);
         return (f / "t.ldr").string();
       }, "read-only", [](const fs::path& f) {
         EXPECT_EQ(fs::status(f / "t.ldr").permissions() & WriteBits(), fs::perms::none);
       }},
      {"unrelated FILE.new untouched", [](const fs::path& f) {
         WriteTextFile(f / "t.ldr", "0 old\r\n");
         // This file occupies a name that a save might pick for its temporary file; it has to keep
         // its content while t.ldr is replaced.
         WriteTextFile(f / "t.ldr.new", "mine\n");
         return (f / "t.ldr").string();
       }, nullptr, [](const fs::path& f) {
         EXPECT_EQ(ReadTextFile(f / "t.ldr"), std::string("0 old\r\n\r\n") + kStubLine);
         EXPECT_EQ(ReadTextFile(f / "t.ldr.new"), "mine\n");
         EXPECT_EQ(Entries(f), (std::set<std::string>{"t.ldr", "t.ldr.new"}));
       }},
      {"missing folder", [](const fs::path& f) { return (f / "absent" / "t.ldr").string(); },
       "does not exist", [](const fs::path& f) { EXPECT_FALSE(fs::exists(f / "absent")); }},
      {"name too long for the temporary name", [](const fs::path& f) {
         // The name has 246 + 4 = 250 characters, within the 255 that common file systems allow,
         // so the refusal is about the longer temporary name and not about FILE itself.
         return (f / (std::string(246, 'n') + ".ldr")).string();
       }, "too long", nullptr},
      {"a file where its folder should be", [](const fs::path& f) {
         WriteTextFile(f / "plain", "x");
         return (f / "plain" / "t.ldr").string();
       }, "is not a folder", nullptr},
#ifndef _WIN32
      {"mode 600 kept", [](const fs::path& f) {
         WriteTextFile(f / "t.ldr", "0 old\r\n");
         // A save that goes through a newly created file gets that file's default mode, so 600
         // survives only if it is carried over.
         fs::permissions(f / "t.ldr", fs::perms::owner_read | fs::perms::owner_write);
         return (f / "t.ldr").string();
       }, nullptr, [](const fs::path& f) {
         EXPECT_EQ(fs::status(f / "t.ldr").permissions(), fs::perms::owner_read | fs::perms::owner_write);
         EXPECT_EQ(ReadTextFile(f / "t.ldr"), std::string("0 old\r\n\r\n") + kStubLine);
       }},
      {"symlink written through", [](const fs::path& f) {
         WriteTextFile(f / "real.ldr", "0 old\r\n");
         fs::create_symlink("real.ldr", f / "t.ldr");
         return (f / "t.ldr").string();
       }, nullptr, [](const fs::path& f) {
         // A rename onto the link's own name would replace the link with a plain file and leave
         // real.ldr old; both halves are checked.
         EXPECT_TRUE(fs::is_symlink(f / "t.ldr"));
         EXPECT_EQ(ReadTextFile(f / "real.ldr"), std::string("0 old\r\n\r\n") + kStubLine);
         EXPECT_EQ(Entries(f), (std::set<std::string>{"real.ldr", "t.ldr"}));
       }},
      {"ln -s victim.txt t.ldr.new", [](const fs::path& f) {
         WriteTextFile(f / "victim.txt", "victim\n");
         WriteTextFile(f / "t.ldr", "0 old\r\n");
         // Opening t.ldr.new for writing would follow this link and overwrite victim.txt, and
         // renaming it would turn t.ldr into a link; the checks below rule out both.
         fs::create_symlink("victim.txt", f / "t.ldr.new");
         return (f / "t.ldr").string();
       }, nullptr, [](const fs::path& f) {
         EXPECT_EQ(ReadTextFile(f / "victim.txt"), "victim\n");
         EXPECT_FALSE(fs::is_symlink(f / "t.ldr"));
         EXPECT_EQ(ReadTextFile(f / "t.ldr"), std::string("0 old\r\n\r\n") + kStubLine);
         EXPECT_EQ(Entries(f), (std::set<std::string>{"t.ldr", "t.ldr.new", "victim.txt"}));
       }},
      {"dangling link refused", [](const fs::path& f) {
         // The link's target is never created, so the link exists while the file it names does
         // not.
         fs::create_symlink("gone.ldr", f / "t.ldr");
         return (f / "t.ldr").string();
       }, "does not exist", [](const fs::path& f) { EXPECT_TRUE(fs::is_symlink(f / "t.ldr")); }},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string file = c.prepare(folder.Path());
    // Taken after prepare and before the command, so that the comparison shows only what the
    // command did.
    const std::set<std::string> before = Entries(folder.Path());
    // is_regular_file follows links; with a missing folder, a dangling link or the long name there
    // is no text to compare, and the optional stays empty.
    const std::optional<std::string> text =
        fs::is_regular_file(file) ? std::optional<std::string>(ReadTextFile(file)) : std::nullopt;
    const EditRun run = test::RunStubEdit(PAWNSMITH_STUB_PLUGIN, {file});
    if (c.message) {
      EXPECT_EQ(run.result.code, 1);
      EXPECT_FALSE(run.dialogCalled);
      EXPECT_NE(run.result.err.find(c.message), std::string::npos) << run.result.err;
      // That phrase is typical of the what() text of std::filesystem exceptions; a refusal must be
      // worded by the command, not passed on from an exception.
      EXPECT_EQ(run.result.err.find("filesystem error"), std::string::npos) << run.result.err;
      EXPECT_EQ(Entries(folder.Path()), before);
      if (text) {
        EXPECT_EQ(ReadTextFile(file), *text);
      }
    } else {
      EXPECT_EQ(run.result.code, 0) << run.result.err;
      EXPECT_TRUE(run.dialogCalled);
    }
    // A nullptr in the table makes an empty std::function, which must not be called.
    if (c.check) c.check(folder.Path());
  }
}

TEST(EditFileHandling, ASaveThatFailsAfterTheDialogHandsTheNewTextOut) {
  // The file turns read-only while the dialog is open; the figure must not be lost.
  TempFolder folder;
  const fs::path file = folder / "t.ldr";
  WriteTextFile(file, "0 lock\r\n");
  const EditRun run = test::RunStubEdit(PAWNSMITH_STUB_PLUGIN, {file.string()});
  EXPECT_EQ(run.result.code, 1);
  EXPECT_TRUE(run.dialogCalled);
  EXPECT_NE(run.result.err.find("read-only"), std::string::npos) << run.result.err;
  // Since the file can no longer take it, the complete new text is expected on standard output,
  // old line included.
  EXPECT_EQ(run.result.out, std::string("0 lock\r\n\r\n") + kStubLine);
  EXPECT_EQ(ReadTextFile(file), "0 lock\r\n");
  EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"t.ldr"});
}

#ifndef _WIN32
// Runs check in a child process under an unprivileged user when this one is root (which may
// write into any folder); true when check held there.
bool HoldsForAnUnprivilegedUser(const std::function<bool()>& check) {
  constexpr uid_t Nobody = 65534;
  if (geteuid() != 0) return check();
  // Dropping root cannot be undone within a process, so it happens in a child and the test itself
  // keeps its rights.
  const pid_t child = fork();
  if (child == 0) {
    // The group goes first: after setuid the process is no longer allowed to change it.
    const bool dropped = setgid(Nobody) == 0 && setuid(Nobody) == 0;
    // _exit ends the child without running exit handlers or flushing stdio buffers copied from the
    // parent, which could print twice. Only this code reaches the parent, so check has to return
    // its verdict instead of using EXPECT.
    _exit(dropped && check() ? 0 : 1);
  }
  int status = 0;
  // A failed fork, a child killed by a signal and a failed drop of rights all count as false.
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

TEST(EditFileHandling, AFolderThatIsNotWritableIsRefusedBeforeTheDialog) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no write bit on folders";
#else
  TempFolder folder;
  fs::create_directory(folder / "locked");
  fs::permissions(folder / "locked", WriteBits(), fs::perm_options::remove);
  // The unprivileged user must reach the folder, and the stub's log folder.
  fs::permissions(folder.Path(), fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
  const bool refused = HoldsForAnUnprivilegedUser([&] {
    const EditRun run = test::RunStubEdit(PAWNSMITH_STUB_PLUGIN, {(folder / "locked" / "t.ldr").string()});
    // stderr is unbuffered, so the message gets out even when the child leaves through _exit.
    std::fprintf(stderr, "%s", run.result.err.c_str());
    return run.result.code == 1 && !run.dialogCalled && run.result.err.find("not writable") != std::string::npos;
  });
  // Write access comes back before the expectations, so that the folder can be cleaned up
  // afterwards.
  fs::permissions(folder / "locked", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(refused) << "see the command's message above";
  EXPECT_TRUE(fs::is_empty(folder / "locked"));
#endif
}

}  // namespace
}  // namespace pawnsmith
