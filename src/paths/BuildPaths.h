// Where this build put the game's authored data, its synthesised clips and
// the UI font. The values live in one generated source, so changing one of
// them rebuilds one file; the engine layer knows none of them.
#pragma once

namespace build_paths {

const char* DataDir();   ///< authored data: levels, tunables, audio catalogue, skeletons
const char* AudioDir();  ///< the clips the synthesiser rendered at build time
const char* FontFile();  ///< the UI font
// The program itself, as a replay names it: "<commit> <compiler>-<version> <build type>".
const char* BuildId();

}  // namespace build_paths
