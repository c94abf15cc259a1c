// The survival countdown.
#include "fight/QVTimerScript.h"

void QVTimerScript::Update() {}
std::string QVTimerScript::FormatTime(float) { return "0000"; }
void QVTimerScript::UpdateTimerDisplay(float) {}
void QVTimerScript::FinishTimer() {}
