#pragma once
// The stand-in viewer (record_args) for suites that start real programs: where it is, and a
// recorder that collects what the programs started during its lifetime received.
//
//   pawnsmith::test::ArgumentRecorder recorder;
//   launcher.Launch(Quoted(RecordArgsProgram()) + " -Poll=3");
//   auto records = recorder.WaitForRecords(1);  // {{"-Poll=3"}}
//
// Link pawnsmith_test_record_args; it builds record_args first.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TestLibrary.h"

namespace pawnsmith::test {

// The stand-in's file: absolute and with the platform's separators, as a command line names it
// (under wine the build folder's path reads Z:\...).
std::filesystem::path RecordArgsProgram();

// path in double quotes, as the first token of a command line.
std::string Quoted(const std::filesystem::path& path);

// Points PAWNSMITH_RECORD_ARGS_DIR at a fresh folder for its lifetime, so that every stand-in
// started meanwhile leaves one record there; puts the previous value back at the end.
class ArgumentRecorder {
public:
  ArgumentRecorder();
  ~ArgumentRecorder();
  ArgumentRecorder(const ArgumentRecorder&) = delete;
  ArgumentRecorder& operator=(const ArgumentRecorder&) = delete;

  // The argument lists of the programs that have recorded, in no particular order, once there
  // are at least count of them or the timeout has passed (the programs run on their own).
  std::vector<std::vector<std::string>> WaitForRecords(
      std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

  // Makes the stand-ins started from now on wait before they record until Release() is called.
  void Hold();
  void Release();

private:
  TempFolder folder_;
  std::string previousFolder_;
  bool hadPreviousFolder_ = false;
};

// Sets (or with nullptr removes) an environment variable of this process, so that the programs
// it starts inherit it.
void SetEnvironment(const std::string& name, const char* value);

// Sets (or with nullptr removes) an environment variable for its lifetime, then puts the
// previous value back.
class ScopedEnvironment {
public:
  ScopedEnvironment(std::string name, const char* value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
  std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace pawnsmith::test
