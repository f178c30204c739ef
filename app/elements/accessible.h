// What screen readers find in the main window: the date block and the day's text as
// readable text, the picture with the day's title, the moon's phase in words, the
// animation by its name.
#pragma once

class QWidget;

namespace q::elements {

// Once per program, before the first element is shown.
void InstallElementAccessibility();

// Tells assistive technology that the day shown changed (a new date, midnight).
void AnnounceDayChanged(QWidget* textElement, QWidget* dateElement);

}  // namespace q::elements
