// The owning element list: building elements from lines, inserting, and list-wide placement.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "ldraw/DATModel.h"
#include "base/Errors.h"

namespace pawnsmith {
namespace {

// Checks how lines of text become elements in an ordered list and what happens to that list when
// an insertion or a list-wide placement runs. Lines writes the elements back as text in list
// order, so a single comparison shows a wrong order, a lost element and a changed number alike.
// The cases build a model through AddLine or InsertLine, apply one operation or a short chain, and
// compare the text afterwards. The failure cases make the same comparison after the exception,
// because a refused operation has to leave the list as it was.
std::vector<std::string> Lines(const TDATCustomModel& model) {
  std::vector<std::string> lines;
  for (int i = 0; i < model.Count(); ++i) lines.push_back(model.Elements(i).GetLineText());
  return lines;
}

TEST(CreateElementForLine, ChoosesTheClassByTheFirstCharacter) {
  using K = ElementKind;
  const struct {
    const char* line;
    const std::type_info& type;
    ElementKind kind;  // what the class says of itself
  } cases[] = {
      {"0 comment", typeid(TDATComment), K::Comment},
      {"1 16 0 0 0 1 0 0 0 1 0 0 0 1 a.dat", typeid(TDATSubPart), K::SubPart},
      {"  2 24 0 0 0 1 1 1", typeid(TDATLine), K::Line},
      {"3", typeid(TDATTriangle), K::Triangle},
      {"4x", typeid(TDATQuad), K::Quad},
      {"5 24", typeid(TDATOpLine), K::OpLine},
      {"10 not a reference", typeid(TDATSubPart), K::SubPart},  // the first character, not the first token
      {"6 foo", typeid(TDATType), K::Plain},
      {"9", typeid(TDATType), K::Plain},
      {"a line", typeid(TDATType), K::Plain},
      {"#!", typeid(TDATType), K::Plain},
      {"\x01 0 after a control", typeid(TDATComment), K::Comment},
  };
  for (const auto& c : cases) {
    auto element = TDATCustomModel::CreateElementForLine(c.line);
    ASSERT_NE(element, nullptr) << c.line;
    // typeid on the dereferenced pointer compares the exact dynamic class; a dynamic_cast would
    // also accept a class derived from the expected one.
    EXPECT_EQ(typeid(*element), c.type) << c.line;
    EXPECT_EQ(element->Kind(), c.kind) << c.line;
  }
  // A blank line yields a null pointer rather than an exception, so callers must test the result
  // before using it. Spaces, tabs, line breaks and other control characters such as 0x1F all count
  // as blank.
  EXPECT_EQ(TDATCustomModel::CreateElementForLine(""), nullptr);
  EXPECT_EQ(TDATCustomModel::CreateElementForLine(" \t\r\n\x1f"), nullptr);
}

// The class comes from the first character but the line type from the whole first token, so "10 16
// ..." is a reference with line type 10. A plain element does not take its number over: "7 plain"
// reports 0.
TEST(ElementKind, IsTheClassesWhateverTypeNumberTheLineCarries) {
  const struct {
    const char* line;
    ElementKind kind;
    int lineType;
    bool placed;  // colour and matrix reachable through the kind
  } cases[] = {
      {"10 16 1 2 3 1 0 0 0 1 0 0 0 1 odd.dat", ElementKind::SubPart, 10, true},
      {"199 16 1 2 3 1 0 0 0 1 0 0 0 1 odd.dat", ElementKind::SubPart, 199, true},
      {"0 a comment", ElementKind::Comment, 0, false},
      {"7 plain", ElementKind::Plain, 0, false},
  };
  for (const auto& c : cases) {
    TDATCustomModel model;
    model.AddLine(c.line);
    ASSERT_EQ(model.Count(), 1) << c.line;
    const TDATType& element = model.Elements(0);
    EXPECT_EQ(element.Kind(), c.kind) << c.line;
    EXPECT_EQ(element.LineType(), c.lineType) << c.line;
    EXPECT_EQ(AsElement(element) != nullptr, c.placed) << c.line;
    // The kind-based casts must agree with the real class hierarchy. A new element class whose
    // kind does not match its base would make the two sides differ here.
    EXPECT_EQ(AsElement(element) != nullptr, dynamic_cast<const TDATElement*>(&element) != nullptr) << c.line;
    EXPECT_EQ(AsSubPart(element) != nullptr, dynamic_cast<const TDATSubPart*>(&element) != nullptr) << c.line;
  }
  // A quad that reads a type-2 line stays a quad.
  TDATQuad quad;
  quad.SetLineText("2 16 1 2 3 4 5 6");
  EXPECT_EQ(quad.Kind(), ElementKind::Quad);
  EXPECT_EQ(quad.LineType(), 2);
  // The classes above the line classes carry a matrix but no line class of their own.
  const TDATElement element;
  const TDATPolygon polygon;
  EXPECT_EQ(element.Kind(), ElementKind::Element);
  EXPECT_EQ(polygon.Kind(), ElementKind::Element);
  EXPECT_EQ(AsElement(polygon), &polygon);
  EXPECT_EQ(AsSubPart(element), nullptr);
}

TEST(CustomModel, AddLineBuildsElementsAndSkipsBlankLines) {
  TDATCustomModel model;
  model.AddLine("");
  model.AddLine("   \t ");
  EXPECT_EQ(model.Count(), 0);

  model.AddLine("0 Minifig Head");
  model.AddLine("1 16 0 0 0 1 0 0 0 1 0 0 0 1 dummy.dat");
  model.AddLine("  7 unknown\tline ");
  model.AddLine("2 24 1 2 3");  // too few tokens: kept with its class's defaults
  ASSERT_EQ(model.Count(), 4);
  EXPECT_EQ(dynamic_cast<TDATComment&>(model.Elements(0)).Comment, "Minifig Head");
  auto& ref = dynamic_cast<TDATSubPart&>(model.Elements(1));
  EXPECT_EQ(ref.Color, 16);
  EXPECT_EQ(ref.SubPart(), "DUMMY");
  EXPECT_EQ(model.Elements(2).GetLineText(), "  7 unknown\tline ");
  // A line with too few tokens is not read in part: colour 24 and the coordinates 1 2 3 are
  // dropped, leaving type 2, colour 0 and six zero coordinates. The trailing blank belongs to the
  // written form.
  EXPECT_EQ(model.Elements(3).GetLineText(), "2 0 0 0 0 0 0 0 ");
}

TEST(CustomModel, InsertsAtAnyPositionFromZeroToCount) {
  TDATCustomModel model;
  for (const char* line : {"0 a", "0 b", "0 c"}) model.AddLine(line);
  model.InsertLine(0, "0 first");
  model.InsertLine(model.Count(), "0 last");
  // Positions refer to the list as it stands at each call. After the first two insertions it is
  // first, a, b, c, last, so position 2 puts "middle" between a and b; the default line then goes
  // in at 1, pushing a to 2 and "middle" to 3.
  model.InsertLine(2, "0 middle");
  model.InsertElement(1, std::make_unique<TDATLine>());
  EXPECT_EQ(Lines(model), (std::vector<std::string>{"0 first", "2 0 0 0 0 0 0 0 ", "0 a", "0 middle", "0 b", "0 c", "0 last"}));
}

TEST(CustomModel, PositionsOutsideTheListFailAndChangeNothing) {
  TDATCustomModel model;
  model.AddLine("0 only");
  auto expectOutOfBounds = [&](auto operation, int position) {
    try {
      operation(position);
      ADD_FAILURE() << "no error for " << position;
    } catch (const EListError& e) {
      EXPECT_EQ(e.what(), "List index out of bounds (" + std::to_string(position) + ")");
    }
    EXPECT_EQ(Lines(model), std::vector<std::string>{"0 only"});
  };
  // With one element, insertion accepts positions 0 and 1, so 2 is the first one past the end.
  for (int position : {-1, 2, 100}) {
    expectOutOfBounds([&](int p) { model.InsertLine(p, "0 x"); }, position);
    expectOutOfBounds([&](int p) { model.InsertElement(p, std::make_unique<TDATComment>()); }, position);
  }
  // Access is stricter than insertion by one: position 1 equals Count, which is a valid place to
  // insert but holds no element to return.
  for (int position : {-1, 1}) expectOutOfBounds([&](int p) { model.Elements(p); }, position);
}

TEST(CustomModel, ALineThatFailsToReadIsNotInserted) {
  TDATCustomModel model;
  model.AddLine("0 kept");
  // Being short does not always mean falling back to defaults: this triangle has eight tokens
  // where a full one has eleven, and it raises a list error. A token that is present but not
  // numeric, such as "zero" below, raises a conversion error instead.
  EXPECT_THROW(model.AddLine("3 16 0 0 0 1 0 0"), EListError);
  EXPECT_THROW(model.InsertLine(0, "1 16 0 0 zero 1 0 0 0 1 0 0 0 1 a.dat"), EConvertError);
  EXPECT_EQ(Lines(model), std::vector<std::string>{"0 kept"});
}

// A type number that does not fit the 8-bit line type once read as one kind of line and copied
// as another (1000 as a reference, written 232: a triangle; 4097 as a quad, written 1). It is a
// number that does not read, like any other: the line is not inserted, the list stays.
TEST(CustomModel, ALineTypeOutsideZeroTo255FailsToReadAndIsNotInserted) {
  const struct {
    const char* line;
    const char* token;
  } cases[] = {
      {"1000 16 0 0 0 1 0 0 0 1 0 0 0 1 a.dat", "1000"},
      {"4097 16 0 0 0 1 0 0 1 1 0 0 1 0", "4097"},
      {"256 16 0 0 0 1 1 1", "256"},
      {"10000 16 0 0 0 1 0 0 0 1 0 0 0 1 a.dat", "10000"},
      {"2147483650 16 0 0 0 1 1 1", "2147483650"},
      {"$101 16 0 0 0 1 0 0 0 1 0 0 0 1 a.dat", "$101"},  // starts with "$": a plain line, kept
      {"-1 16 0 0 0 1 1 1", "-1"},                         // starts with "-": a plain line, kept
      {"0x101 16 0 0 0", "0x101"},                         // starts with "0": a comment, kept
  };
  for (const auto& c : cases) {
    TDATCustomModel model;
    model.AddLine("0 kept");
    const auto element = TDATCustomModel::CreateElementForLine(c.line);
    // The branch follows the class actually built, not a flag in the table. The first five cases
    // start with 1, 2 or 4 and go on to the error check; the last three become a plain line or a
    // comment, so they are added and the count rises to 2.
    if (!IsPlacedKind(element->Kind())) {
      model.AddLine(c.line);  // the class does not read the type: not a number line at all
      EXPECT_EQ(model.Count(), 2) << c.line;
      continue;
    }
    try {
      model.AddLine(c.line);
      ADD_FAILURE() << "no error for " << c.line;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(c.token) + "' is not a valid integer value");
    }
    EXPECT_EQ(Lines(model), std::vector<std::string>{"0 kept"}) << c.line;
  }
  // The bounds themselves read, and write back as they were read.
  for (const char* type : {"0", "255", "$FF", "0xff"}) {
    // The reference is built directly because CreateElementForLine would make a comment of "0" and
    // "0xff" and a plain line of "$FF", and the type number would never be read.
    TDATSubPart reference;
    reference.SetLineText(std::string(type) + " 16 0 0 0 1 0 0 0 1 0 0 0 1 a.dat");
    // Checking the second character as well separates "0", which reads as 0, from "0xff", which
    // also starts with a zero but reads as 255.
    EXPECT_EQ(reference.LineType(), type[0] == '0' && type[1] == 0 ? 0 : 255) << type;
  }
  TDATSubPart reference;
  reference.SetLineText("255 16 0 0 0 1 0 0 0 1 0 0 0 1 a.dat");
  EXPECT_EQ(reference.GetLineText(), "255 16 0 0 0 1 0 0 0 1 0 0 0 1  A.DAT");
}

TEST(CustomModel, AddOperationsGoThroughTheVirtualInsertOperations) {
  struct Recording : TDATCustomModel {
    std::vector<std::string> calls;
    void InsertLine(int position, std::string_view line) override {
      calls.push_back("InsertLine " + std::to_string(position) + " " + std::string(line));
      // Forwarding to the base class keeps the list really filled, so the later AddElement is
      // given position 1 rather than 0.
      TDATCustomModel::InsertLine(position, line);
    }
    void InsertElement(int position, std::unique_ptr<TDATType> element) override {
      calls.push_back("InsertElement " + std::to_string(position));
      TDATCustomModel::InsertElement(position, std::move(element));
    }
  } model;
  model.AddLine("0 a");
  model.AddElement(std::make_unique<TDATComment>());
  // One AddLine passes through both virtual operations, InsertLine first and then InsertElement,
  // while AddElement reaches just the second. An override that counts insertions in both would
  // count a line twice.
  EXPECT_EQ(model.calls, (std::vector<std::string>{"InsertLine 0 0 a", "InsertElement 0", "InsertElement 1"}));
}

TEST(CustomModel, ListWideOperationsPlaceOnlyElementsWithAMatrix) {
  TDATCustomModel model;
  model.AddLine("0 // 1 2 3");
  model.AddLine("1 16 0 0 0 1 0 0 0 1 0 0 0 1 a.dat");
  model.AddLine("x plain");
  model.AddLine("2 24 1 0 0 0 1 0");
  model.TranslateAll(0, -24, 0);
  EXPECT_EQ(Lines(model), (std::vector<std::string>{"0 // 1 2 3", "1 16 0 -24 0 1 0 0 0 1 0 0 0 1  A.DAT", "x plain",
                                                   "2 24 1 -24 0 0 -23 0 "}));
  // A quarter turn about z takes (x, y) to (y, -x) here: the reference at (0, -24) moves to (-24,
  // 0), and the line's ends (1, -24) and (0, -23) move to (-24, -1) and (-23, 0).
  model.RotateAll(90, 0, 0, 1);
  EXPECT_EQ(model.Elements(1).GetLineText(), "1 16 -24 0 0 0 1 0 -1 0 0 0 0 1  A.DAT");
  // The offset comes first, then the nine matrix cells, here an identity. Adding (1, 2, 3) to the
  // turned ends gives (-23, 1, 3) and (-22, 2, 3).
  model.ApplyPlacementAll({1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 1}, false);
  EXPECT_EQ(model.Elements(3).GetLineText(), "2 24 -23 1 3 -22 2 3 ");
  TDATMatrix scale = TDATMatrix::Identity();
  // Scaling x alone doubles -23 to -46 and -22 to -44 and leaves y and z as they are.
  scale.m[0][0] = 2;
  model.ApplyMatrixAll(scale, false);
  EXPECT_EQ(model.Elements(3).GetLineText(), "2 24 -46 1 3 -44 2 3 ");
  EXPECT_EQ(model.Elements(0).GetLineText(), "0 // 1 2 3");
  EXPECT_EQ(model.Elements(2).GetLineText(), "x plain");
}

TEST(CustomModel, ApplyMatrixAllMayUseTheMatrixOfItsOwnElement) {
  TDATCustomModel model;
  model.AddLine("1 16 1 0 0 1 0 0 0 1 0 0 0 1 a.dat");
  model.AddLine("1 16 5 0 0 1 0 0 0 1 0 0 0 1 b.dat");
  auto& first = dynamic_cast<TDATElement&>(model.Elements(0));
  // The argument refers to a matrix that the loop itself overwrites, so its value must be taken
  // before the first element changes. The offset is 1: the first element goes from 1 to 2 and the
  // second from 5 to 6. Reading the reference again after the first step would add 2 and give 7.
  model.ApplyMatrixAll(first.Matrix, false);  // the first element changes during the loop
  EXPECT_EQ(dynamic_cast<TDATSubPart&>(model.Elements(0)).X(), 2);
  EXPECT_EQ(dynamic_cast<TDATSubPart&>(model.Elements(1)).X(), 6);
}

TEST(CustomModel, ClearEmptiesTheList) {
  TDATCustomModel model;
  model.AddLine("0 a");
  model.AddLine("0 b");
  model.Clear();
  EXPECT_EQ(model.Count(), 0);
  // Adding after Clear shows that the emptied list is still usable and that positions start again
  // at 0.
  model.AddLine("0 c");
  EXPECT_EQ(Lines(model), std::vector<std::string>{"0 c"});
}

}  // namespace
}  // namespace pawnsmith
