// Writing the generated catalogue as a MiniPart.ini a person can read and edit: a header that
// says where it comes from and what it leaves out, then each section with what its values
// mean, its entries grouped by how they were placed.
#include <array>
#include <string>

#include "catalogue/generate/Generator.h"
#include "catalogue/generate/Overrides.h"

namespace pawnsmith::catalogue {

namespace {

// Append puts this in place of each "\n", so the texts below must hold bare "\n" only; one written
// with CR LF would come out as CR CR LF.
constexpr std::string_view LineEnd = "\r\n";

// Its last line announces the list of left-out parts, which WriteCatalogue fills with one line per
// reason straight after it. Text added at the end here would come between that line and its list.
constexpr std::string_view Header =
    "; MiniPart.ini - the part catalogue of the Pawnsmith minifigure dialog.\n"
    ";\n"
    "; Written by \"pawnsmith catalogue --generate\" from the LDraw library: parts.lst, the\n"
    "; header and geometry of each part file, LDConfig.ldr, and the reviewed judgements of the\n"
    "; project's catalogue/Overrides.ini. After a library update, run the command again.\n"
    ";\n"
    "; It says which parts of the LDraw library the dialog offers in which slot, where\n"
    "; tools, neckwear and headgear accessories sit, which colours may be chosen and which\n"
    "; colour each slot starts with. Keys are part file names without \".dat\", as parts.lst\n"
    "; writes them (compared without regard to case). A part is offered only when parts.lst\n"
    "; lists it; a part listed in several sections goes to the first of: Hat Accessories,\n"
    "; Hats, Heads, Necks, Torsos, Hips, Left Legs, Right Legs, Shoes, Tools.\n"
    ";\n"
    "; Lines starting with \";\" are comments. When the preview background is changed\n"
    "; (double-click on the preview), the dialog changes only the Color line of [Preview\n"
    "; Background Color]; every other line stays as it is written.\n"
    ";\n"
    "; Placement instructions are words separated by commas or blanks: a keyword followed\n"
    "; by its numbers, applied in order to the part before it follows its carrier. Distances\n"
    "; are LDraw units (LDU), angles degrees, -Y points up, the figure faces -Z.\n"
    ";\n"
    "; Left out of the library's parts.lst:\n";

// Follows the counts of left-out parts; the bare ";" at the start sets it off from the last of
// them while keeping everything one comment block.
constexpr std::string_view Decisions =
    ";\n"
    "; A torso with its arms is left out: the figure always wears its own arms and hands,\n"
    "; which would then be doubled. Hips and legs as one part are left out for the same\n"
    "; reason, except short legs and the legs of other builds (mechanical, Martian), which\n"
    "; are offered under Hips: pick one there and set the legs to \"None\". A torso of\n"
    "; another build that reaches up into the head, pieces of other parts, parts still on\n"
    "; their sprue, stands and boards, and cloth lying flat where the library has it formed\n"
    "; are left out too.\n"
    ";\n"
    "; The head, torso, hips and legs a new figure wears (followed through \"~Moved to\"\n"
    "; stubs) are offered even where the library marks them obsolete, so that the boxes\n"
    "; start on what the figure wears.\n";

// One row per catalogue section. The heading is not kept here: WriteCatalogue asks FamilySection
// for it, and uses Box to find the entries as well.
struct SectionText {
  Family Box;
  std::string_view Comment;
};

// The order of the rows is the order of the sections in the file. The array has FamilyCount
// places, so a family added without a row still compiles, but leaves a last row with an empty
// comment and the family of value 0, whose section would then be written twice.
constexpr std::array<SectionText, FamilyCount> Sections = {{
    {Family::Hat,
     "; Headgear. \"Y\": carries no accessory. Otherwise the family of the accessories it\n"
     "; carries, then the point where they attach, in the headgear's own coordinates:\n"
     ";   v,Y,Z    visors: the hinge axis (parallel to X) through (0,Y,Z)\n"
     ";   f,X,Y,Z  plumes and the like: the top of the hole the pin goes into\n"
     "; The accessory's own entry gives the matching point on the accessory, so any\n"
     "; accessory of the family meets any headgear of it there.\n"},
    {Family::HatAccessory,
     "; Offered with headgear of the same family. The value starts with the family letter\n"
     "; (lower case) and gives the accessory's own attachment point:\n"
     ";   v,Y,Z    visor: its hinge axis through (0,Y,Z); the \"Headgear Accessory\" angle\n"
     ";            turns it about that axis (positive lifts it)\n"
     ";   f,X,Y,Z  plume etc.: the top of its pin; the angle turns it about its vertical axis\n"},
    {Family::Head,
     "; Heads. Any non-empty value offers the part. The dialog starts on the head described\n"
     "; \"Minifig Head with Standard Grin Pattern\".\n"},
    {Family::Neck,
     "; Neckwear, placed on the torso. Keywords:\n"
     ";   tn,X,Y,Z  move the neckwear; every entry starts with tn,0,-44,0, which puts the\n"
     ";             part's origin on the top of the torso as LDraw models neckwear\n"
     ";   th,X,Y,Z  move head and headgear, here up (-Y) by the height the part reaches\n"
     ";             under the head's rim, so that the head sits on it instead of in it\n"
     ";   x,A  y,A  z,A  turn the neckwear by A degrees about the X, Y or Z axis\n"},
    {Family::Torso, "; Torsos; the dialog starts on the one described \"Minifig Torso\".\n"},
    {Family::Hips,
     "; Hips, short legs and both legs of other builds; the dialog starts on the one\n"
     "; described \"Minifig Hips\".\n"},
    {Family::LeftLeg,
     "; Left legs, and legs for either side (peg, skeleton, mechanical); the dialog starts on\n"
     "; the first described \"Minifig Leg Left\".\n"},
    {Family::RightLeg, "; Right legs; the dialog starts on the first described \"Minifig Leg Right\".\n"},
    {Family::Shoe, "; Footwear, offered for both feet and placed under the foot without an instruction.\n"},
    {Family::Tool,
     "; Hand items, offered for both hands. Keywords, applied in order to the item:\n"
     ";   t,X,Y,Z  move the item so that its point (-X,-Y,-Z) comes to the grip, the top of\n"
     ";            the hand's hole; the grip axis runs down through the hand along +Y\n"
     ";   x,A  y,A  z,A     turn by A degrees about the X, Y or Z axis, both hands alike\n"
     ";   rx,A  ry,A  rz,A  the same, mirrored between the hands\n"
     "; The \"Tool\" angle turns the item about the grip axis.\n"},
}};

// The group comments from here on each end in "\n", since AppendEntries adds none and the first
// entry would otherwise run into the comment and be lost in it.
constexpr std::string_view HeldOnBar =
    "; -- held on their bar (a cylinder of radius 4 LDU): the bar's axis on the grip axis, a\n"
    ";    long bar at its lower end, a short one in its middle\n";
constexpr std::string_view HeldUpright =
    "; -- shields: the clip on their back in the hand, the face outward and the top up (the\n"
    ";    turns mirror between the hands)\n";
constexpr std::string_view PlacedByConvention =
    "; -- placed by convention: no bar, so the library's origin stays at the grip\n";
constexpr std::string_view PlacedByEye = "; -- placed by eye (reviewed)\n";
constexpr std::string_view DerivedShape = "; -- from the part's shape\n";
constexpr std::string_view HoleOrHinge =
    "; -- from the part's shape: a pin hole of radius 2 LDU opening upwards (its mouth), else\n"
    ";    a pair of round pins or dimples left and right of the head on one axis (the hinge)\n";
constexpr std::string_view PinOrHinge =
    "; -- from the part's shape: a pair of round pins or bumps left and right on one axis (the\n"
    ";    hinge), else the upper end of the lowest upright pin of radius 2 LDU\n";
// Headgear's counterpart of PlacedByConvention, for entries of the same origin: that text speaks
// of a bar and a grip, which mean nothing for a hat.
constexpr std::string_view ShowsNoAttachment =
    "; -- the shape shows no pin hole or hinge, or the headgear wears an accessory already\n";
constexpr std::string_view ReviewedAttachment =
    "; -- reviewed: where the shape shows none the generator can read, or where the review\n"
    ";    replaces what it shows\n";

// Written once under [Colors], before the number=name lines. It only describes the choice of
// colours; WriteCatalogue lists catalogue.Colours as it finds it, without filtering numbers or
// changing names.
constexpr std::string_view ColoursComment =
    "; The colour boxes, in this order: LDraw colour number = name, as LDConfig.ldr lists them\n"
    "; (underscores as blanks). They are labels only: the figure's lines carry the number, and\n"
    "; the preview draws it from its own table. Every colour LDConfig.ldr defines with a number\n"
    "; from 0 to 512 is here except 16 and 24 (the inherited and the edge colour); higher\n"
    "; numbers are left out, since the preview has materials only for 0 to 512. A name that\n"
    "; two numbers share carries its number, since a box finds a picked name's number by the\n"
    "; first line of that name.\n";

// Everything in the file goes through here, the entries and the text from BodySectionsText
// included, so that no line keeps a bare "\n". Adding to out directly would mix the two line ends.
void Append(std::string& out, std::string_view text) {
  // The texts above use "\n"; the file uses CR LF throughout.
  for (char c : text) {
    if (c == '\n') out += LineEnd;
    else out += c;
  }
}

// Writes the entries of one origin, in the order they have in the list. WriteCatalogue calls it
// once per origin, so an entry whose origin is none of the four it passes would be missing from
// the file without any error.
void AppendEntries(std::string& out, const std::vector<CatalogueEntry>& entries, Origin from,
                   std::string_view groupComment) {
  bool first = true;
  for (const CatalogueEntry& entry : entries) {
    if (entry.From != from) continue;
    // Held back until an entry matches, so that an origin without entries leaves no heading over
    // an empty group. An empty comment is skipped, and the entries then follow the previous group
    // without a break.
    if (first && !groupComment.empty()) Append(out, groupComment);
    first = false;
    Append(out, entry.Key + "=" + entry.Value + "\n");
  }
}

// Copies a section of the overrides under the same name. The heading is written even when the
// section has no entries, and lines that are not entries, such as comments, are not carried over.
void AppendOverrideSection(std::string& out, std::string_view name) {
  Append(out, "\n[" + std::string(name) + "]\n");
  for (const IniLine& line : Overrides().SectionLines(name))
    if (line.IsEntry) Append(out, line.Key + "=" + line.Value + "\n");
}

}  // namespace

// Builds the whole file in memory: header, counts, decisions, family sections, body sections,
// colours, then the two sections copied from the overrides. The result already has CR LF line
// ends, so it must be written in binary mode; text mode on Windows would add a second CR to each
// line.
std::string WriteCatalogue(const GeneratedCatalogue& catalogue) {
  std::string out;
  Append(out, Header);
  // Starts at 1, so place 0 of LeftOutCounts is never reported. The remaining places are read as
  // LeftOut values, which therefore have to run without gaps up to LeftOutCount.
  for (int reason = 1; reason < LeftOutCount; ++reason) {
    const int count = catalogue.LeftOutCounts[static_cast<std::size_t>(reason)];
    // A reason that left out nothing gets no line, so the list may be shorter than the number of
    // reasons, or empty.
    if (count == 0) continue;
    Append(out, ";   " + std::to_string(count) + " " +
                    std::string(LeftOutText(static_cast<LeftOut>(reason))) + "\n");
  }
  Append(out, Decisions);
  for (const SectionText& section : Sections) {
    // Indexed by the family's value and not by the row's position, so rows of the table can change
    // places without giving a section another family's entries.
    const auto& entries = catalogue.Sections[static_cast<std::size_t>(section.Box)];
    Append(out, "\n[" + std::string(FamilySection(section.Box)) + "]\n");
    Append(out, section.Comment);
    const bool hat = section.Box == Family::Hat, accessory = section.Box == Family::HatAccessory;
    // True for the four boxes whose entries are told apart by how they were placed. In the others,
    // derived and reviewed entries get no group comment: torsos, for example, follow their section
    // comment directly.
    const bool grouped = section.Box == Family::Tool || section.Box == Family::Neck || hat || accessory;
    // The tests run from special to general: tools, headgear and accessories are taken first, so
    // DerivedShape is left for neckwear alone. The four calls also fix the order within a section
    // as derived, upright, convention, reviewed, which means that the list's own order holds only
    // inside each group.
    AppendEntries(out, entries, Origin::Derived,
                  section.Box == Family::Tool ? HeldOnBar
                  : hat                       ? HoleOrHinge
                  : accessory                 ? PinOrHinge
                  : grouped                   ? DerivedShape
                                              : "");
    // This comment and the next do not depend on grouped: they appear in any section that has an
    // entry of that origin, so giving such an origin to a head or a torso would print a text about
    // hands there.
    AppendEntries(out, entries, Origin::Upright, HeldUpright);
    AppendEntries(out, entries, Origin::Convention, hat ? ShowsNoAttachment : PlacedByConvention);
    AppendEntries(out, entries, Origin::Reviewed,
                  hat || accessory ? ReviewedAttachment : grouped ? PlacedByEye : "");
  }
  // Has to come right after the loop, whose last row is Tools: the text opens with a comment
  // saying that its sections come after Tools, and brings its own headings.
  Append(out, BodySectionsText(catalogue.BodyParts));
  Append(out, "\n[Colors]\n");
  Append(out, ColoursComment);
  for (const auto& [number, name] : catalogue.Colours)
    Append(out, std::to_string(number) + "=" + name + "\n");
  // These last two sections come from the overrides and not from the catalogue passed in, so a
  // change to their values belongs there; one made in the generated file is lost at the next run.
  AppendOverrideSection(out, "Color Defaults");
  AppendOverrideSection(out, "Preview Background Color");
  return out;
}

}  // namespace pawnsmith::catalogue
