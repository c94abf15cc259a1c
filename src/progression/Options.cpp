// The music and sound switches.
#include "progression/Options.h"

void Options::TurnOnMusic() { musicOn = true; }
void Options::TurnOffMusic() { musicOn = false; }
void Options::TurnOnSound() { soundOn = true; }
void Options::TurnOffSound() { soundOn = false; }
