// The catalogue of texts dialogs set without tr(), translated as a dialog first
// shows (context "Dialogs"). scripts/update-translations gathers them.
#pragma once
#include <span>

std::span<const char* const> DialogTexts();
