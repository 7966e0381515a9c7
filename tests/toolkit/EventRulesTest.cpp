// The event rules the dialog is written against: code changes are silent except an edit box's
// text, user actions raise their events, errors in handlers end in a message box with the form
// still open, and buttons with a modal result end ShowModal with it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "toolkit/ui/Button.h"
#include "toolkit/ui/ComboBox.h"
#include "toolkit/ui/FloatEdit.h"
#include "toolkit/ui/Form.h"
#include "toolkit/ui/Label.h"
#include "toolkit/ui/UpDown.h"
#include "toolkit/headless/HeadlessApplication.h"
#include "toolkit/headless/HeadlessUser.h"

namespace pawnsmith::ui {
namespace {

// Fixture whose handlers append "name:what" to events, so comparing one vector checks which events
// came, in which order, and what state a handler could read at the moment it ran. The list is not
// cleared between runs, so a test that shows the form several times sees all their events
// together.
class EventRules : public ::testing::Test {
protected:
  // The two buttons close the form in different ways: btnCancel carries a modal result and has no
  // handler, while btnCreate carries none and sets the form's result from its handler. A click on
  // btnCancel therefore leaves no entry in events.
  void SetUp() override {
    parts.AddItem("Minifig Hat");
    parts.AddItem("Minifig Cap");
    colors.AddItem("Black");
    colors.AddItem("Red");
    angle.SetRange(0, 360);
    angle.SetMaxDecimals(5);
    cancel.SetModalResult(ModalResult::Cancel);
    parts.OnChange = [&](Control& c) { Log(c, std::to_string(parts.ItemIndex())); };
    colors.OnChange = [&](Control& c) { Log(c, std::to_string(colors.ItemIndex()) + " " + colors.Text()); };
    angle.OnChange = [&](Control& c) { Log(c, angle.Text()); };
    arrows.OnClick = [&](Control& c, StepDirection d) { Log(c, d == StepDirection::Up ? "up" : "down"); };
    create.OnClick = [&](Control& c) {
      Log(c, "click");
      form.SetModalResult(ModalResult::OK);
    };
  }

  void Log(Control& sender, const std::string& what) { events.push_back(sender.Name() + ":" + what); }

  // Replaces the driver and shows the same form again, so a test may call it repeatedly. Whatever
  // the driver throws comes out of here, which lets EXPECT_THROW wrap the whole run.
  ModalResult Run(HeadlessApplication::Driver driver) {
    app.SetDriver(std::move(driver));
    return form.ShowModal();
  }

  HeadlessApplication app;
  // Must stand between app and form: members are built in declaration order, and a Form made
  // without an application argument throws when none is current. Destruction runs backwards, so
  // the form goes while its application still exists.
  ApplicationScope scope{app};
  Form form{"frmTest"};
  ComboBox& parts = form.Add<ComboBox>("cboHat");
  ComboBox& colors = form.Add<ComboBox>("cboHatC", ComboStyle::DropDown);
  FloatEdit& angle = form.Add<FloatEdit>("txtHat");
  UpDown& arrows = form.Add<UpDown>("udHat");
  Button& create = form.Add<Button>("btnCreate");
  Button& cancel = form.Add<Button>("btnCancel");
  std::vector<std::string> events;
};

TEST_F(EventRules, ChoosingEntriesAndSettingTextInCodeRaisesNothing) {
  parts.SetItemIndex(1);
  parts.SetItemIndex(-1);
  parts.SetText("Minifig Hat");
  colors.SetItemIndex(0);
  colors.SetText("Choose Color");
  colors.AddItem("Blue");
  colors.InsertItem(0, "White");
  colors.DeleteItem(0);
  parts.ClearItems();
  EXPECT_TRUE(events.empty());
  // With no entry selected, the free text has nothing to follow, so adding, inserting and deleting
  // entries leave both the text and the -1 alone.
  EXPECT_EQ(colors.Text(), "Choose Color");
  EXPECT_EQ(colors.ItemIndex(), -1);
}

TEST_F(EventRules, EveryChoiceOfTheUserRaisesChangeAfterTheSelectionIsMade) {
  Run([&](HeadlessUser& user) {
    user.Select("cboHat", 1);
    user.Select("cboHat", 1);  // the same entry once more is still a choice
    user.SelectEntry("cboHatC", "Red");
  });
  EXPECT_EQ(events, (std::vector<std::string>{"cboHat:1", "cboHat:1", "cboHatC:1 Red"}));
}

TEST_F(EventRules, TypedTextRaisesChangeWithNoEntrySelected) {
  // Selecting "Red" first makes the -1 in the logged event meaningful: typing dropped a selection
  // that was there.
  colors.SetItemIndex(1);
  Run([&](HeadlessUser& user) { user.TypeText("cboHatC", "abc"); });
  EXPECT_EQ(events, std::vector<std::string>{"cboHatC:-1 abc"});
  // cboHat has the default fixed style, which takes no typed text.
  EXPECT_THROW(Run([&](HeadlessUser& user) { user.TypeText("cboHat", "x"); }), UserActionRefused);
}

// Trace of the text: "10" is logged once, the next two calls leave it as it is, 12.5 is logged,
// the key 5 gives "12.55", the minus is refused, and backspace returns to "12.5". That makes four
// events, two from code and two from keys.
TEST_F(EventRules, EditTextChangesRaiseChangeInCodeAndFromTheUser) {
  angle.SetText("10");
  angle.SetText("10");  // unchanged: nothing
  angle.SetValue(10);   // writes "10" again: nothing
  angle.SetValue(12.5);
  Run([&](HeadlessUser& user) {
    EXPECT_TRUE(user.PressKey("txtHat", '5'));
    EXPECT_FALSE(user.PressKey("txtHat", '-'));  // refused: no change, no event
    EXPECT_TRUE(user.PressKey("txtHat", kBackspaceKey));
  });
  EXPECT_EQ(events, (std::vector<std::string>{"txtHat:10", "txtHat:12.5", "txtHat:12.55", "txtHat:12.5"}));
}

TEST_F(EventRules, AHandlerChangingAnEditRaisesItsChangeInTurn) {
  // The way an arrow steps its angle box: the box's change handler runs inside the arrow's.
  arrows.OnClick = [&](Control&, StepDirection d) {
    // The first step up logs "1", so the untouched box reads as 0. This handler replaces the
    // fixture's, which is why no udHat entry shows up among the events.
    angle.SetValue(static_cast<double>(angle.Value()) + (d == StepDirection::Up ? 1 : -1));
  };
  Run([&](HeadlessUser& user) {
    user.ClickArrow("udHat", StepDirection::Up);
    user.ClickArrow("udHat", StepDirection::Up);
    user.ClickArrow("udHat", StepDirection::Down);
  });
  EXPECT_EQ(events, (std::vector<std::string>{"txtHat:1", "txtHat:2", "txtHat:1"}));
}

TEST_F(EventRules, AnErrorLeavingAHandlerIsShownAndTheFormStaysOpen) {
  // One handler throws an error with a text, the other a plain int. An int has no message to show,
  // so the box falls back to "Unknown error".
  parts.OnChange = [](Control&) { throw EConvertError("'abc' is not a valid integer value"); };
  angle.OnChange = [](Control&) { throw 42; };
  const ModalResult result = Run([&](HeadlessUser& user) {
    user.Select("cboHat", 0);
    EXPECT_FALSE(user.Closed());
    EXPECT_TRUE(user.PressKey("txtHat", '7'));  // the keystroke stays although its handler failed
    user.Click("btnCreate");
  });
  EXPECT_EQ(result, ModalResult::OK);
  EXPECT_EQ(app.Messages(), (std::vector<RecordedMessage>{{"'abc' is not a valid integer value", MessageKind::Error},
                                                          {"Unknown error", MessageKind::Error}}));
  EXPECT_EQ(angle.Text(), "7");
}

// No form is showing here: the error is caught around the handler call itself, not by the modal
// loop. SetValue returns normally and the new text is kept.
TEST_F(EventRules, AnErrorInAHandlerCalledFromCodeIsShownAndTheCallerGoesOn) {
  angle.OnChange = [](Control&) { throw Error("cannot redraw"); };
  angle.SetValue(5);
  EXPECT_EQ(angle.Text(), "5");
  ASSERT_EQ(app.Messages().size(), 1u);
  EXPECT_EQ(app.Messages()[0].Text, "cannot redraw");
}

// One way of ending a run, with the result ShowModal must return for it.
struct Closing {
  const char* name;
  std::function<void(HeadlessUser&)> act;
  ModalResult expected;
};

TEST_F(EventRules, TheFormClosesWithTheResultOfWhatClosedIt) {
  const Closing cases[] = {
      {"create handler sets OK", [](HeadlessUser& u) { u.Click("btnCreate"); }, ModalResult::OK},
      {"cancel carries Cancel", [](HeadlessUser& u) { u.Click("btnCancel"); }, ModalResult::Cancel},
      {"closing the window", [](HeadlessUser& u) { u.CloseWindow(); }, ModalResult::Cancel},
      {"driver ends without closing", [](HeadlessUser& u) { u.Select("cboHat", 0); }, ModalResult::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one form, so the order matters: the last case expects None right after a run
    // that ended in Cancel, which also proves that the old result was cleared.
    EXPECT_EQ(Run(c.act), c.expected);
    EXPECT_FALSE(form.Showing());
  }
  // Each ShowModal starts without a result.
  EXPECT_EQ(Run([](HeadlessUser& u) { EXPECT_FALSE(u.Closed()); }), ModalResult::None);
}

TEST_F(EventRules, AButtonGivesItsResultBeforeItsHandlerRuns) {
  ModalResult seen = ModalResult::None;
  // Reads the form's result from inside the click. It would still be None if the button passed on
  // its result only after its handler returned.
  cancel.OnClick = [&](Control&) { seen = form.GetModalResult(); };
  EXPECT_EQ(Run([](HeadlessUser& u) { u.Click("btnCancel"); }), ModalResult::Cancel);
  EXPECT_EQ(seen, ModalResult::Cancel);
}

TEST_F(EventRules, NoUserActionReachesAClosedFormOrAHiddenOrDisabledControl) {
  // The first click closes the form, so the second action is refused although cboHat is still
  // visible and enabled.
  EXPECT_THROW(Run([](HeadlessUser& u) {
                 u.Click("btnCancel");
                 u.Select("cboHat", 0);
               }),
               UserActionRefused);
  EXPECT_FALSE(form.Showing());

  create.SetVisible(false);
  parts.SetEnabled(false);
  angle.SetEnabled(false);
  arrows.SetVisible(false);
  // The first four actions meet a hidden or disabled control. The others name an entry beyond the
  // two in the list, a control that does not exist, and a combo box where a button is needed.
  const std::function<void(HeadlessUser&)> refused[] = {
      [](HeadlessUser& u) { u.Click("btnCreate"); },
      [](HeadlessUser& u) { u.Select("cboHat", 0); },
      [](HeadlessUser& u) { u.PressKey("txtHat", '1'); },
      [](HeadlessUser& u) { u.ClickArrow("udHat", StepDirection::Up); },
      [](HeadlessUser& u) { u.Select("cboHatC", 7); },
      [](HeadlessUser& u) { u.Click("btnMissing"); },
      [](HeadlessUser& u) { u.Click("cboHat"); },
  };
  for (const auto& act : refused) EXPECT_THROW(Run(act), UserActionRefused);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(app.Messages().empty());
}

// A dialog that runs its start-up steps in its constructor, each guarded like an event handler.
class GuardedDialog : public Form {
public:
  // The error ends only the guarded step, so the body goes on to "constructed". If it left the
  // constructor, there would be no dialog to show.
  explicit GuardedDialog(std::vector<std::string>& log) : Form("frmGuarded"), log_(log) {
    Guard([&] {
      log_.push_back("read configuration");
      throw EInOutError("Cannot open file \"parts.lst\"");
      log_.push_back("fill part lists");  // never reached
    });
    log_.push_back("constructed");
  }
  // Destructors are noexcept by default, so an error escaping this one would end the program;
  // Guard turns it into a message instead.
  ~GuardedDialog() override {
    Guard([&] {
      log_.push_back("released");
      throw Error("cannot release");
    });
  }
  // Default member initialisers run before the constructor body, so the label already exists when
  // the guarded step starts.
  Label& lblInfo = Add<Label>("lblInfo");

private:
  // Held by reference so that the entry written during destruction can still be read; the caller's
  // vector must outlive the dialog.
  std::vector<std::string>& log_;
};

TEST(GuardedStartUp, AnErrorInAStepIsShownAndCreationStillCompletes) {
  HeadlessApplication app([](HeadlessUser& u) { u.Click("btnCancel"); });
  ApplicationScope scope(app);
  std::vector<std::string> log;
  {
    // The inner block destroys the dialog before the checks below, which expect the destructor's
    // log entry and message too.
    GuardedDialog dialog(log);
    dialog.Add<Button>("btnCancel").SetModalResult(ModalResult::Cancel);
    EXPECT_EQ(dialog.ShowModal(), ModalResult::Cancel);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"read configuration", "constructed", "released"}));
  EXPECT_EQ(app.Messages(), (std::vector<RecordedMessage>{{"Cannot open file \"parts.lst\"", MessageKind::Error},
                                                          {"cannot release", MessageKind::Error}}));
}

TEST(FormBasics, ShowModalNeedsADriverAndAFormShowsOnceAtATime) {
  HeadlessApplication app;
  Form form("frmTest", app);
  EXPECT_THROW(form.ShowModal(), Error);
  EXPECT_FALSE(form.Showing());
  // The nested call is made while the form is showing and must throw without disturbing the outer
  // one, which ends with None because nothing closed the form.
  app.SetDriver([&](HeadlessUser&) { EXPECT_THROW(form.ShowModal(), Error); });
  EXPECT_EQ(form.ShowModal(), ModalResult::None);
}

// Only errors from handlers become messages. One from the driver keeps its type and reaches the
// caller, so a failing script cannot pass for a recorded message box.
TEST(FormBasics, AnErrorOfTheDriverItselfPassesOutOfShowModal) {
  HeadlessApplication app([](HeadlessUser&) { throw std::runtime_error("driver failed"); });
  Form form("frmTest", app);
  EXPECT_THROW(form.ShowModal(), std::runtime_error);
  EXPECT_FALSE(form.Showing());
  EXPECT_TRUE(app.Messages().empty());
}

TEST(FormBasics, WithoutACurrentApplicationAFormCannotBeMade) {
  // A current application left over from elsewhere would make the next check pointless, so the
  // test stops here in that case.
  ASSERT_EQ(Application::CurrentOrNull(), nullptr);
  EXPECT_THROW(Form("frmTest"), Error);
}

TEST(FormBasics, ComponentsAreFoundByNameAndNamesAreUnique) {
  HeadlessApplication app;
  Form form("frmTest", app);
  auto& label = form.Add<Label>("lblLdrawWarning");
  form.Add<Button>("btnCreate");
  EXPECT_EQ(&form.Get<Label>("lblLdrawWarning"), &label);
  EXPECT_EQ(form.Find("lblNothing"), nullptr);
  // Get throws for a component of another type as well as for an unknown name, whereas Find
  // answers an unknown name with null.
  EXPECT_THROW(form.Get<Label>("btnCreate"), Error);
  EXPECT_THROW(form.Get<Label>("lblNothing"), Error);
  EXPECT_THROW(form.Add<Label>("btnCreate"), Error);
  // The warning label is raised above the other controls.
  form.BringToFront(label);
  // The last control in the list is the front one. The label was added before the button, so it
  // can be last only because it was raised.
  EXPECT_EQ(form.Controls().back(), &label);
}

TEST(FormBasics, ABackendSeesEveryChangeOfTheModel) {
  HeadlessApplication app;
  Form form("frmTest", app);
  auto& box = form.Add<ComboBox>("cboHead");
  auto& label = form.Add<Label>("lblLdrawWarning");
  std::vector<std::pair<std::string, Aspect>> seen;
  // Set after the controls are added, so only later changes are recorded. The form needs its own
  // lambda because its hook receives a Form.
  auto hook = [&](Component& c, Aspect a) { seen.emplace_back(c.Name(), a); };
  box.SetChangeHook(hook);
  label.SetChangeHook(hook);
  form.SetChangeHook([&](Form& f, Aspect a) { seen.emplace_back(f.Name(), a); });

  form.SetCaption("Pawnsmith");
  form.SetClientSize(792, 566);
  box.AddItem("Minifig Head");
  // Reports two aspects, ItemIndex and then Text, since the selection also changes the shown text.
  // Hence ten calls give eleven notifications.
  box.SetItemIndex(0);
  box.SetEnabled(false);
  label.SetBounds(0, 0, 792, 528);
  label.SetFontSize(20);
  label.SetCaption("Path to the LDraw base directory not set\r\nClick Cancel");
  label.SetVisible(false);
  form.SetModalResult(ModalResult::OK);
  const std::vector<std::pair<std::string, Aspect>> expected = {
      {"frmTest", Aspect::Caption},         {"frmTest", Aspect::Bounds},       {"cboHead", Aspect::Items},
      {"cboHead", Aspect::ItemIndex},       {"cboHead", Aspect::Text},         {"cboHead", Aspect::Enabled},
      {"lblLdrawWarning", Aspect::Bounds},  {"lblLdrawWarning", Aspect::Font}, {"lblLdrawWarning", Aspect::Caption},
      {"lblLdrawWarning", Aspect::Visible}, {"frmTest", Aspect::ModalResult},
  };
  EXPECT_EQ(seen, expected);
}

// A single mark is dropped and the character after it kept, a doubled mark leaves one literal
// ampersand, and a mark at the very end simply disappears.
TEST(Accelerators, CaptionsLoseTheirMarks) {
  EXPECT_EQ(StripAccelerator("C&reate"), "Create");
  EXPECT_EQ(StripAccelerator("Run L&3Lab"), "Run L3Lab");
  EXPECT_EQ(StripAccelerator("&Cancel"), "Cancel");
  EXPECT_EQ(StripAccelerator("Fish && Chips"), "Fish & Chips");
  EXPECT_EQ(StripAccelerator("trailing&"), "trailing");
}

}  // namespace
}  // namespace pawnsmith::ui
