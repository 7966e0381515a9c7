#pragma once
// The live model file's path and the command lines that start the outside viewers on it.
//
// Both program paths and both model paths stand in double quotes: with a blank in a folder
// name, Windows would otherwise try the path's pieces in turn as programs ("C:\Program.exe"
// for "C:\Program Files\L3Lab\L3Lab.exe"), and the viewer would get the model path in pieces.
#include <string>
#include <string_view>

namespace pawnsmith {

// ldrawBaseFolder (which ends in "\") followed by "\MODELS\PPawnsmith.dat".
std::string LiveModelPath(std::string_view ldrawBaseFolder);

// modelPath is the live model file as the viewer is to open it: LiveModelPath on Windows, the
// same file's native path where the library's folders are found by mapping names.
std::string L3LabCommandLine(std::string_view l3labDir, std::string_view modelPath);
std::string LDViewCommandLine(std::string_view ldviewDir, std::string_view modelPath);

}  // namespace pawnsmith
