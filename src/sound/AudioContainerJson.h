// Reads the audio catalogue (AudioContainer) from JSON; the format is
// described in data/README.md, section "audio.json". Entries name their clip
// by asset name, the clip file's name without extension; clips are resolved
// through the engine's clip loader from the audio folder (the build's clip
// folder unless changed at run time).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "AudioContainer.h"

namespace engine {
class AudioSystem;
}

namespace QV::Sound::Data {

class AudioContainerJson {
public:
    // Gives the clip of an asset name, or null when it cannot be had.
    using ClipSource = std::function<engine::AudioClipPtr(const std::string& name)>;

    // Parses `text` (`where` names it in messages). On success replaces `out`
    // (keeping its bound services) and returns true; otherwise leaves `out`
    // alone and puts every problem in `error`, one a line, each naming the
    // field ("audio.json: themeMusic.stopType: unknown StopType \"Fade\" ...").
    // A clip the source cannot give is not a format error: its entry keeps no
    // clip (and plays nothing), and a line naming the field goes to the error
    // log and, when given, to `unloaded`.
    static bool Parse(std::string_view text, std::string_view where, const ClipSource& clips, AudioContainer& out,
                      std::string& error, std::vector<std::string>* unloaded = nullptr);
    // Reads the file at `path`; clips come from audio.LoadClip(ClipPath(audioFolder, name)).
    static bool Load(const std::string& path, const std::string& audioFolder, engine::AudioSystem& audio,
                     AudioContainer& out, std::string& error, std::vector<std::string>* unloaded = nullptr);
    // The game's catalogue: DefaultPath() with clips from AudioFolder().
    static bool LoadDefault(engine::AudioSystem& audio, AudioContainer& out, std::string& error,
                            std::vector<std::string>* unloaded = nullptr);

    // What the fight draws from a catalogue it plays with, beyond the format:
    // a sound set for the player with its punch, attack, damage and whoosh
    // pools, and one for the enemy with punch and damage, each pool of two or
    // more entries (a pool of one plays once, then never again). False with
    // one line per problem in `error`, naming `where` and the field.
    static bool CheckGameNeeds(const AudioContainer& catalogue, std::string_view where, std::string& error);

    // the build's data folder + "/audio.json".
    static std::string DefaultPath();
    // The folder of the clip files: the one set with SetAudioFolder, else the
    // environment variable FIGHT_AUDIO_DIR, else the build's clip folder.
    static std::string AudioFolder();
    // Overrides the folder for the rest of the run ("" goes back to the default).
    static void SetAudioFolder(std::string folder);
    // The file of a clip: folder + "/" + name + ".wav".
    static std::string ClipPath(const std::string& folder, const std::string& name);
};

}  // namespace QV::Sound::Data
