// The font configuration read on a second core while the toolkit starts: the first
// text laid out then finds it read instead of reading it itself.
#pragma once

namespace q::elements {

// Starts reading it where the process may use more than one core; else nothing.
void StartFontSetup();
// Waits for it (nothing when it was not started or is done). Called before the
// first font is made, and before the program ends.
void FinishFontSetup();

}  // namespace q::elements
