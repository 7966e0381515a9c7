// The angle box: which keystrokes it takes, how it reads and writes its value.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "toolkit/ui/DecimalText.h"
#include "toolkit/ui/FloatEdit.h"
#include "toolkit/ui/FloatKeyFilter.h"
#include "toolkit/ui/Form.h"
#include "toolkit/headless/HeadlessApplication.h"

namespace pawnsmith::ui {
namespace {

constexpr int kAtEnd = -1;

struct KeyCase {
  const char* text;
  char key;
  int caret;  // kAtEnd: after the last character
  int selected;
  const char* result;  // nullptr: refused, the text stays
};

TEST(AngleKeyFilter, AcceptsOnlyKeysThatKeepANonNegativeNumberUpTo360WithFiveDecimals) {
  const KeyCase cases[] = {
      // Digits and one point.
      {"", '7', kAtEnd, 0, "7"},
      {"35", '9', kAtEnd, 0, "359"},
      {"10", '.', kAtEnd, 0, "10."},
      {"10.1234", '5', kAtEnd, 0, "10.12345"},
      {"5", '.', 0, 0, ".5"},
      {"0", '0', kAtEnd, 0, "00"},
      {"", '.', kAtEnd, 0, nullptr},  // "." alone is no number
      {"1.5", '.', kAtEnd, 0, nullptr},
      // The range.
      {"36", '0', kAtEnd, 0, "360"},
      {"36", '1', kAtEnd, 0, nullptr},
      {"360", '.', kAtEnd, 0, "360."},
      {"360.", '0', kAtEnd, 0, "360.0"},
      {"360.", '1', kAtEnd, 0, nullptr},
      {"360", '0', kAtEnd, 0, nullptr},
      {"60", '3', 0, 0, "360"},
      {"60", '4', 0, 0, nullptr},
      {"36", '.', 1, 0, "3.6"},
      // Decimals.
      {"10.12345", '6', kAtEnd, 0, nullptr},
      {"0.00001", '0', kAtEnd, 0, nullptr},
      // Signs, exponents, other separators and letters.
      {"", '-', kAtEnd, 0, nullptr},
      {"5", '-', 0, 0, nullptr},
      {"", '+', kAtEnd, 0, nullptr},
      {"1", 'e', kAtEnd, 0, nullptr},
      {"1", ',', kAtEnd, 0, nullptr},
      {"1", ' ', kAtEnd, 0, nullptr},
      {"", 'a', kAtEnd, 0, nullptr},
      {"1", '\t', kAtEnd, 0, nullptr},
      // Typing over a selection.
      {"359", '4', 0, 3, "4"},
      {"359", '4', 0, 1, nullptr},  // 459
      {"359", '1', 0, 1, "159"},
      {"3.5", '1', 1, 2, "31"},
      // Backspace and delete keep only acceptable texts too.
      {"10.5", kBackspaceKey, kAtEnd, 0, "10."},
      {"7", kBackspaceKey, kAtEnd, 0, ""},
      {"", kBackspaceKey, kAtEnd, 0, nullptr},
      {"36.05", kBackspaceKey, 3, 0, nullptr},  // 3605
      {"3.5", kBackspaceKey, 2, 0, "35"},
      {"0.5", kDeleteKey, 0, 0, ".5"},
      {"5.", kBackspaceKey, 1, 0, nullptr},  // "."
      {"123", kDeleteKey, kAtEnd, 0, nullptr},
      {"359.5", kDeleteKey, 0, 5, ""},
  };
  for (const auto& c : cases) {
    const std::string text = c.text;
    const int caret = c.caret == kAtEnd ? static_cast<int>(text.size()) : c.caret;
    SCOPED_TRACE(text + " + key " + std::to_string(int(c.key)) + " at " + std::to_string(caret));
    const auto edited = ApplyKeystroke({text, caret, c.selected}, c.key);
    const bool accepted = edited && IsAcceptableFloatText(edited->Text, 360, 5);
    if (c.result == nullptr) {
      EXPECT_FALSE(accepted) << (edited ? edited->Text : "(no edit)");
    } else {
      ASSERT_TRUE(accepted) << (edited ? edited->Text : "(no edit)");
      EXPECT_EQ(edited->Text, c.result);
    }
  }
}

TEST(AngleKeyFilter, TheCaretMovesWithTheEdit) {
  EXPECT_EQ(ApplyKeystroke({"12", 1, 0}, '5'), (EditState{"152", 2, 0}));
  EXPECT_EQ(ApplyKeystroke({"152", 2, 0}, kBackspaceKey), (EditState{"12", 1, 0}));
  EXPECT_EQ(ApplyKeystroke({"152", 0, 2}, kDeleteKey), (EditState{"2", 0, 0}));
  EXPECT_EQ(ApplyKeystroke({"152", 9, 9}, '7'), (EditState{"1527", 4, 0}));  // clamped to the text
}

struct ReadCase {
  const char* text;
  long double value;
};

class AngleBox : public ::testing::Test {
protected:
  void SetUp() override {
    box.SetRange(0, 360);
    box.SetMaxDecimals(5);
    box.SetAlignment(Alignment::Right);
    box.OnChange = [&](Control&) { changes.push_back(box.Text()); };
  }
  HeadlessApplication app;
  Form form{"frmTest", app};
  FloatEdit& box = form.Add<FloatEdit>("txtHead");
  std::vector<std::string> changes;
};

TEST_F(AngleBox, ReadsItsTextAsANumberAndAnythingElseAsZero) {
  const ReadCase cases[] = {
      {"", 0},         {"abc", 0},       {"10.5", 10.5L},  {"360", 360},     {".5", 0.5L},
      {"5.", 5},       {" 7 ", 7},       {"007", 7},       {"0.001", 0.001L}, {"1.2.3", 0},
      {"1e2", 0},      {"10,5", 0},      {"-3", 0},        {"400", 360},      {"10.12345", 10.12345L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    box.SetText(c.text);
    EXPECT_EQ(box.Value(), c.value);  // exact: the text is read once into the extended type
  }
}

struct WriteCase {
  double value;
  const char* text;
};

TEST_F(AngleBox, WritesItsValueAsTheShortestTextWithinItsDecimals) {
  const WriteCase cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {360, "360"},
      {11.123, "11.123"},
      {std::nearbyint(0.3 / 0.001) * 0.001, "0.3"},  // 0.30000000000000004
      {0.1 + 0.2, "0.3"},
      {359.999996, "360"},
      {12.000001, "12"},
      {10.12345, "10.12345"},
      {0.001, "0.001"},
      {400, "360"},  // held within the range
      {-5, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    box.SetValue(c.value);
    EXPECT_EQ(box.Text(), c.text);
    EXPECT_TRUE(box.AcceptsText(box.Text()));
  }
}

TEST_F(AngleBox, TheUserTypesKeyByKeyAndEveryAcceptedKeyIsAChange) {
  for (const char key : std::string("3x6.-5")) box.UserKey(key);
  EXPECT_EQ(box.Text(), "36.5");
  EXPECT_EQ(changes, (std::vector<std::string>{"3", "36", "36.", "36.5"}));

  // A backend that applies the keystroke itself hands over the resulting text.
  EXPECT_FALSE(box.UserEditText("361"));
  EXPECT_TRUE(box.UserEditText("36.25"));
  EXPECT_EQ(box.Text(), "36.25");
  EXPECT_EQ(changes.back(), "36.25");
}

// A paste into the middle: the widget's caret stays behind the pasted text, and so must the
// model's, or the next key would go elsewhere than the user sees.
TEST_F(AngleBox, AnEditAppliedByTheWidgetKeepsTheWidgetsCaret) {
  struct Case {
    const char* text;
    int caret;
    const char* afterPoint;  // the text once "." is typed next
  };
  const Case cases[] = {
      {"150", 2, "15.0"},
      {"150", FloatEdit::kCaretAtEnd, "150."},
      {"150", 99, "150."},  // beyond the text: at its end
      {"", 0, nullptr},     // "." alone is refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " caret " + std::to_string(c.caret));
    box.SetText("9");
    ASSERT_TRUE(box.UserEditText(c.text, c.caret));
    EXPECT_EQ(box.Selection().SelLength, 0);
    EXPECT_EQ(box.UserKey('.'), c.afterPoint != nullptr);
    EXPECT_EQ(box.Text(), c.afterPoint ? c.afterPoint : c.text);
  }
}

TEST(DecimalText, IgnoresTheLocaleAndReadsExactly) {
  EXPECT_EQ(ParseDecimal("0.1"), 0.1L);
  EXPECT_EQ(ParseDecimal("359.99999"), 359.99999L);
  EXPECT_EQ(ParseDecimal("-2.5"), -2.5L);
  EXPECT_EQ(ParseDecimal("+2"), 2.0L);
  EXPECT_FALSE(ParseDecimal("-"));
  EXPECT_FALSE(ParseDecimal("."));
  EXPECT_FALSE(ParseDecimal(""));
  EXPECT_EQ(FormatDecimal(1234.5, 0), "1234");  // ties to even at the last place
  EXPECT_EQ(FormatDecimal(1235.5, 0), "1236");
  EXPECT_EQ(FormatDecimal(0.5, 3), "0.5");
}

}  // namespace
}  // namespace pawnsmith::ui
