// The warning shown when the screen shows 256 colours or fewer; the program ends after it.
#pragma once

class QWidget;

// Runs the "ChangeDriverBox" dialog; its check box goes to ShowDriverMessage.
void ShowScreenDepthWarning(QWidget* owner = nullptr);
