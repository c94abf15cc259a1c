// Where the game's authored data, its synthesised clips and the UI font
// are: in the build tree as this build put them, or, for a program run from
// an installed tree (cmake --install), in <prefix>/share/fightgame/ found
// from the program's own place (<prefix>/bin), wherever the tree was copied.
// The values live in one generated source, so changing one of them rebuilds
// one file; the engine layer knows none of them.
#pragma once

namespace build_paths {

const char* DataDir();   ///< authored data: levels, tunables, audio catalogue, skeletons
const char* AudioDir();  ///< the clips the synthesiser rendered at build time
const char* FontFile();  ///< the UI font (the system's DejaVu Sans)
// The program itself, as a replay names it: "<commit> <compiler>-<version> <build type>".
const char* BuildId();

}  // namespace build_paths
