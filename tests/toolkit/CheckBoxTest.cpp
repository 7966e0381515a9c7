// The check box's event rules: ticking in code is silent, every click of the user flips the box
// before its handler reads it, and a box out of the user's reach refuses the click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/headless/HeadlessApplication.h"
#include "toolkit/headless/HeadlessUser.h"
#include "toolkit/ui/CheckBox.h"
#include "toolkit/ui/Form.h"

namespace pawnsmith::ui {
namespace {

class CheckBoxRules : public ::testing::Test {
protected:
  void SetUp() override {
    lock.SetCaption("&Hat");
    lock.OnClick = [&](Control& c) { events.push_back(c.Name() + (lock.Checked() ? ":on" : ":off")); };
    lock.SetChangeHook([&](Component&, Aspect aspect) { aspects.push_back(aspect); });
  }

  void Run(HeadlessApplication::Driver driver) {
    app.SetDriver(std::move(driver));
    form.ShowModal();
  }

  HeadlessApplication app;
  ApplicationScope scope{app};
  Form form{"frmTest"};
  CheckBox& lock = form.Add<CheckBox>("chkHat");
  std::vector<std::string> events;
  std::vector<Aspect> aspects;
};

TEST_F(CheckBoxRules, TickingInCodeRaisesNoClickButTellsTheBackend) {
  lock.SetChecked(true);
  lock.SetChecked(true);  // unchanged: the backend hears nothing either
  lock.SetChecked(false);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(aspects, (std::vector<Aspect>{Aspect::Checked, Aspect::Checked}));
  EXPECT_EQ(lock.Caption(), "&Hat");
}

TEST_F(CheckBoxRules, EveryClickFlipsTheBoxBeforeTheHandlerReadsIt) {
  Run([](HeadlessUser& user) {
    user.Toggle("chkHat");
    user.Toggle("chkHat");
    user.Toggle("chkHat");
    user.CloseWindow();
  });
  EXPECT_EQ(events, (std::vector<std::string>{"chkHat:on", "chkHat:off", "chkHat:on"}));
  EXPECT_TRUE(lock.Checked());
}

TEST_F(CheckBoxRules, ABoxOutOfReachRefusesTheClickAndKeepsItsState) {
  for (const auto& hide : {std::function<void()>([&] { lock.SetEnabled(false); }),
                           std::function<void()>([&] { lock.SetVisible(false); })}) {
    lock.SetEnabled(true);
    lock.SetVisible(true);
    hide();
    EXPECT_THROW(Run([](HeadlessUser& user) { user.Toggle("chkHat"); }), UserActionRefused);
    EXPECT_FALSE(lock.Checked());
  }
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace pawnsmith::ui
