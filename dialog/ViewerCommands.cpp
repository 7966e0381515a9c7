/*
 * Builds strings and starts nothing: the live model's path, and one command line per viewer made
 * of the quoted program path, the quoted model path and fixed switches.
 */
#include "dialog/ViewerCommands.h"

namespace pawnsmith {

namespace {
// Escapes nothing, so the text must hold no double quote; Windows file names cannot.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
}  // namespace

std::string LiveModelPath(std::string_view ldrawBaseFolder) {
  return std::string(ldrawBaseFolder) + "\\MODELS\\PPawnsmith.dat";
}

std::string L3LabCommandLine(std::string_view l3labDir, std::string_view modelPath) {
  return Quoted(std::string(l3labDir) + "\\L3Lab.exe") + " " + Quoted(modelPath) +
         " -PollSilent -NoCache -DontAddToMRU -NotReusable -FromLDAO -V2";
}

std::string LDViewCommandLine(std::string_view ldviewDir, std::string_view modelPath) {
  return Quoted(std::string(ldviewDir) + "\\LDView.exe") + " " + Quoted(modelPath) +
         " -Poll=3 -WindowWidth=640 -WindowHeight=480 -WindowMaximized=0";
}

}  // namespace pawnsmith
