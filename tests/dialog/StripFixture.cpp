// The figure strip suites' documents, their test base and the gate that holds the worker.
#include "tests/dialog/StripFixture.h"

#include <condition_variable>
#include <initializer_list>
#include <mutex>

#include <gtest/gtest.h>

#include "base/Text1252.h"
#include "catalogue/read/PartCatalogue.h"
#include "ldraw/LDrawBaseFolder.h"
#include "ldraw/MovedParts.h"

namespace pawnsmith::test {

// Parsed once, on the first call, and kept until the program ends, so Composed can pass its
// address on.
const IniFile& TestCatalogue() {
  static const IniFile catalogue = IniFile::FromText(kTestMiniPart);
  return catalogue;
}

FigureChoices Knight() {
  FigureChoices c = DefaultChoices();
  c.Parts[SlotHat] = "2446.DAT";
  c.Parts[SlotHatAccessory] = "2447.DAT";
  c.Parts[SlotHead] = "3626BP01.DAT";
  c.Parts[SlotNeckwear] = "3838.DAT";
  c.Parts[SlotTorso] = "973P01.DAT";
  c.Parts[SlotRightTool] = "3899.DAT";
  c.Parts[SlotHips] = "3815B.DAT";
  c.Colors = {1, 15, 14, 0, 4, 4, 14, 7, 1, 14, 7, 0, 1, 0, 15, 0, 0};
  // Angles count hundred-thousandths: 12.5 * 100000 = 1250000.
  c.Angles[SlotHead] = 1250000;        // 12.5
  c.Angles[SlotRightArm] = 3012500;    // 30.125
  c.Angles[SlotLeftHand] = 725000;     // 7.25
  c.Angles[SlotRightTool] = 9000000;   // 90
  return c;
}

FigureChoices Farmer() {
  FigureChoices c = DefaultChoices();
  c.Parts[SlotHead] = "3626B.DAT";
  c.Parts[SlotTorso] = "973PSM.DAT";
  c.Colors[SlotTorso] = 7;
  c.Angles[SlotLeftLeg] = 1500000;
  return c;
}

std::string Composed(const FigureChoices& choices) { return ChoicesText(choices, &TestCatalogue()); }

// Each line, the last one too, must end in CR LF: with no match stop is npos, stop + 2 wraps round
// to 1 and the loop goes back there.
std::string WithEnds(std::string_view text, std::string_view end) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t stop = text.find("\r\n", at);
    out.append(text.substr(at, stop - at));
    out.append(end);
    at = stop + 2;
  }
  return out;
}

Document TwoFigures(std::string_view end, const FigureChoices& second) {
  Document d;
  // The farmer belongs to Before, so a test gets the document with only the second figure changed
  // as Before + new lines + After.
  d.Before = WithEnds(std::string(kModelBefore) + Composed(Farmer()) + std::string(kModelBetween), end);
  d.Figure = WithEnds(Composed(second), end);
  d.After = WithEnds(kModelAfter, end);
  return d;
}

int LineCount(std::string_view text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

// A failed ASSERT leaves only this function; the calling test runs on.
void FigureStripTest::ChooseLast(const Document& d) {
  dialog->UseDocument(d.Text());
  // The figures are read on a worker, so the list is looked at only after this wait.
  AwaitDocumentFigures(app, *dialog);
  ASSERT_TRUE(app.Messages().empty()) << MessagesText(app);
  const ui::ComboBox& figures = dialog->cboFigure;
  // Entry 0 is "New figure", so a list with a figure in it has at least two entries.
  ASSERT_GE(figures.ItemCount(), 2) << "no figure was found";
  User().Select("cboFigure", figures.ItemCount() - 1);
  ASSERT_TRUE(app.Messages().empty()) << MessagesText(app);
}

std::string FigureStripTest::PartShown(int slot) {
  const ui::ComboBox& box = *dialog->Row(slot).PartList;
  if (box.ItemIndex() < 0) return "";
  return box.Item(box.ItemIndex());
}

std::string FigureStripTest::EntryFor(int slot, const std::string& part) {
  if (part.empty()) return kNoneEntry;
  const ui::ComboBox& box = *dialog->Row(slot).PartList;
  // The whole list is searched for the part's own name before the moved one, so an exact entry
  // wins wherever it stands.
  for (const std::string& wanted : {part, FollowMovedParts(LDrawBaseFolder(), part) + ".DAT"}) {
    for (const std::string& item : box.Items()) {
      const auto file = PartEntryFileName(item);
      if (file && EqualsNoCase(*file + ".DAT", wanted)) return item;
    }
  }
  // The standard arm or hand under any of its names: the box's entry for the standard part.
  if (HoldsStandardPart(slot, part))
    for (const std::string& item : box.Items())
      if (const auto file = PartEntryFileName(item); file && HoldsStandardPart(slot, *file)) return item;
  return "";
}

int FigureStripTest::Geometry(int slot) const {
  // Only a total: equal numbers do not prove equal shapes.
  const scene::DummyCube& preview = *dialog->Row(slot).Preview;
  return preview.Polygons().Count() + preview.Edges().Count();
}

struct WorkerGate::State {
  std::mutex Mutex;
  std::condition_variable Opened;
  bool Open = false;
};

WorkerGate::WorkerGate() : state_(std::make_shared<State>()) {}

WorkerGate::~WorkerGate() { Open(); }

FigureReading::WorkerHook WorkerGate::Hook() const {
  // The lambda copies the shared pointer, not the gate, so a worker still waiting keeps the mutex
  // and the condition alive after the gate is gone.
  return [state = state_] {
    std::unique_lock<std::mutex> lock(state->Mutex);
    // The predicate lets a worker that comes after Open pass at once, and sends a spurious wake-up
    // back to waiting.
    state->Opened.wait(lock, [&] { return state->Open; });
  };
}

void WorkerGate::Open() {
  {
    // Set under the mutex, the flag cannot change between a worker's check and its sleep, which
    // would lose the notification. It never goes back to false.
    const std::lock_guard<std::mutex> lock(state_->Mutex);
    state_->Open = true;
  }
  state_->Opened.notify_all();
}

}  // namespace pawnsmith::test
