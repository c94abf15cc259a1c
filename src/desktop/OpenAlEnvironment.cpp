// Backend choice and quiet start-up for OpenAL Soft, before its first use.
#include "OpenAlEnvironment.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace desktop {

namespace {

// ALSA's error hook takes printf-style arguments; ours drops them. OpenAL
// loads libasound itself, so we reach the same (shared) library with dlopen
// instead of linking it; the handle is kept so the handler stays in place.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;  // no ALSA at all: nothing to silence
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaError);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

OpenAlEnvironment Decide() {
    SilenceAlsa();
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);

    OpenAlEnvironment env;
    const std::string drivers = Env("ALSOFT_DRIVERS");
    if (drivers.empty()) {
        if (!SoundOutputLikelyPresent()) {
            ::setenv("ALSOFT_DRIVERS", "null", 1);
            env.silentOnly = true;
            env.why = "no sound card or sound server found";
        }
    } else if (drivers == "null") {
        env.silentOnly = true;
        env.why = "ALSOFT_DRIVERS=null selects OpenAL's silent output";
    }
    return env;
}

}  // namespace

bool SoundOutputLikelyPresent() {
    if (Exists("/dev/snd") || Exists("/dev/dsp")) return true;
    if (!Env("PULSE_SERVER").empty()) return true;
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    const std::string userRun = "/run/user/" + std::to_string(::getuid());
    for (const std::string& dir : {runtime, userRun}) {
        if (dir.empty()) continue;
        if (Exists(dir + "/pulse/native") || Exists(dir + "/pipewire-0")) return true;
    }
    return false;
}

const OpenAlEnvironment& PrepareOpenAlEnvironment() {
    static const OpenAlEnvironment env = Decide();
    return env;
}

}  // namespace desktop
