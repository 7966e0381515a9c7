/*
 * Drives RunActivation with a scripted dialog and recording callbacks, and checks which text goes
 * back to the host or which error is reported instead. Every test but the last goes through
 * Activate, which gathers what the callbacks received into an Outcome. The factory hands the
 * dialog over in a unique_ptr, so its end shows only through a bool that the test owns and that
 * must outlive the dialog.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/Activation.h"

namespace pawnsmith {
namespace {

// A dialog that closes with a fixed result and records its own destruction.
class FakeDialog : public ActivationDialog {
public:
  FakeDialog(int result, std::string figure, bool* destroyed, bool throwOnShow = false)
      : result_(result), figure_(std::move(figure)), destroyed_(destroyed), throwOnShow_(throwOnShow) {}
  ~FakeDialog() override { *destroyed_ = true; }
  int ShowModal() override {
    if (throwOnShow_) throw std::runtime_error("cannot show");
    return result_;
  }
  const std::string& FigureText() const override { return figure_; }

private:
  int result_;
  std::string figure_;
  bool* destroyed_;
  bool throwOnShow_;
};

// Both texts stay nullopt if the callback never ran, which keeps that case apart from an empty
// text handed back.
struct Outcome {
  std::optional<std::string> text;
  std::optional<std::string> second;
  bool destroyedBeforeCallback = false;
  std::vector<std::string> errors;
};

// `destroyed` may be null where the factory makes no dialog; destroyedBeforeCallback then stays
// false.
Outcome Activate(const char* host, const char* second, const DialogFactory& factory, const bool* destroyed) {
  Outcome out;
  RunActivation(
      host, second, factory,
      [&](const char* text, const char* secondText) {
        // A failed ASSERT leaves only this lambda, before a null pointer could be assigned to a
        // string; the texts then stay unset.
        ASSERT_NE(text, nullptr);
        ASSERT_NE(secondText, nullptr);
        out.text = text;
        out.second = secondText;
        // Read inside the callback, because a look after RunActivation returns could not tell
        // which came first.
        out.destroyedBeforeCallback = destroyed && *destroyed;
      },
      [&](const std::string& message) { out.errors.push_back(message); });
  return out;
}

const char* const kFigure = "1 14 0 -68 0 1 0 0 0 1 0 0 0 1  3626BP01.DAT\r\n";

// The figure follows the host's last line: a line break first only where the text lacks one, in
// the text's own line end, and none into an empty text.
TEST(Activation, OkAppendsTheFigureAfterTheLastLineOnceTheDialogIsGone) {
  // "0 Model\n0 Last" lacks a final break and gains "\n", the one it already uses; "0 Model" has
  // none to copy and gains "\r\n".
  const std::pair<const char*, std::string> cases[] = {
      {"0 Model\r\n", "0 Model\r\n"},
      {"0 Model\n", "0 Model\n"},
      {"0 Model\r", "0 Model\r"},
      {"0 Model", "0 Model\r\n"},
      {"0 Model\n0 Last", "0 Model\n0 Last\n"},
      {"0 Model\r0 Last", "0 Model\r0 Last\r"},
      {"0 Model\r\n0 Last", "0 Model\r\n0 Last\r\n"},
      {"", ""},
  };
  for (const auto& [host, before] : cases) {
    SCOPED_TRACE(host);
    // A fresh flag for each case, so that an earlier dialog's end cannot count for this one.
    bool destroyed = false;
    Outcome out = Activate(host, "extra", [&] { return std::make_unique<FakeDialog>(1, kFigure, &destroyed); },
                           &destroyed);
    EXPECT_EQ(out.text, before + kFigure);
    EXPECT_EQ(out.second, "extra");
    EXPECT_TRUE(out.destroyedBeforeCallback);
    EXPECT_TRUE(out.errors.empty());
  }
}

TEST(Activation, AnyOtherResultHandsTheTextBackUnchanged) {
  // The host text has no final line break, so getting it back as it was also shows that none was
  // added.
  for (int result : {2, 0, 7}) {
    bool destroyed = false;
    Outcome out = Activate("0 Model", "second", [&] { return std::make_unique<FakeDialog>(result, kFigure, &destroyed); },
                      &destroyed);
    EXPECT_EQ(out.text, "0 Model") << "modal result " << result;
    EXPECT_EQ(out.second, "second");
    EXPECT_TRUE(out.destroyedBeforeCallback);
  }
}

TEST(Activation, NullTextsCountAsEmpty) {
  bool destroyed = false;
  Outcome ok = Activate(nullptr, nullptr, [&] { return std::make_unique<FakeDialog>(1, kFigure, &destroyed); }, &destroyed);
  EXPECT_EQ(ok.text, kFigure);
  EXPECT_EQ(ok.second, "");
  Outcome cancel = Activate(nullptr, nullptr, [&] { return std::make_unique<FakeDialog>(2, kFigure, &destroyed); }, &destroyed);
  EXPECT_EQ(cancel.text, "");
}

TEST(Activation, FailureToCreateOrShowReportsAndSkipsTheCallback) {
  bool destroyed = false;
  // The return type is spelled out because a lambda that only throws would deduce void, which does
  // not fit the factory.
  Outcome throwsOnCreate = Activate("text", "", []() -> std::unique_ptr<ActivationDialog> {
    throw std::runtime_error("no window");
  }, nullptr);
  EXPECT_FALSE(throwsOnCreate.text.has_value());
  EXPECT_EQ(throwsOnCreate.errors, std::vector<std::string>{"no window"});

  Outcome throwsOnShow = Activate("text", "", [&] {
    // Result 1 would append the figure, so the missing text comes from the throw alone.
    return std::make_unique<FakeDialog>(1, kFigure, &destroyed, /*throwOnShow=*/true);
  }, &destroyed);
  EXPECT_FALSE(throwsOnShow.text.has_value());
  EXPECT_TRUE(destroyed) << "the dialog is released on the error path too";
  EXPECT_EQ(throwsOnShow.errors, std::vector<std::string>{"cannot show"});

  // A factory that returns null without throwing counts as a failure too, with exactly one
  // message.
  Outcome noDialog = Activate("text", "", [] { return std::unique_ptr<ActivationDialog>(); }, nullptr);
  EXPECT_FALSE(noDialog.text.has_value());
  EXPECT_EQ(noDialog.errors.size(), 1u);
}

TEST(Activation, AThrowingReporterDoesNotLetTheErrorOut) {
  // The factory's "x" leads to the reporter, whose own "y" must end inside RunActivation.
  EXPECT_NO_THROW(RunActivation(
      "text", "", []() -> std::unique_ptr<ActivationDialog> { throw std::runtime_error("x"); },
      [](const char*, const char*) {}, [](const std::string&) { throw std::runtime_error("y"); }));
}

}  // namespace
}  // namespace pawnsmith
