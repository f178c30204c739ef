// What desktop users expect of every dialog, applied when a dialog first shows:
// a dialog laid out by hand grows with the desktop font until no caption is cut,
// every caption gets an access key of its own, the first field a user types in or
// chooses takes the focus, and a centred dialog is centred again at its final size.
#pragma once
#include <QString>

class QApplication;
class QDialog;
class QWidget;

// Applies the conventions to every dialog of the application as it first shows.
void InstallDialogConventions(QApplication* app);
// What the installed filter does, for one dialog (once; later calls do nothing).
void ApplyDialogConventions(QDialog* dialog);

// Marks a window as centred over its owner, so a later change of size keeps it so.
void MarkCentred(QWidget* window);

// Access keys: a letter of its own for every caption of the dialog that has none,
// keeping letters already chosen where they do not clash.
void AssignAccessKeys(QWidget* dialog);
// The text with '&' before the first free letter of `used` (word starts first); the
// letter chosen is added. Text without a free letter comes back unchanged.
QString WithAccessKey(const QString& text, QString& used);
// The letter after the single '&' (lower case), or a null character.
QChar AccessLetter(const QString& text);

// Screen readers: every focusable control without a name of its own takes the caption
// of the label whose buddy it is, else of the label beside it, of its group box, or its
// tooltip. Returns the controls that still have none.
int NameControls(QWidget* dialog);

// Grows a dialog laid out by hand (no layout) until every caption fits. Returns the factor.
double FitToFont(QDialog* dialog);
// Whether the caption of a label, button or group box is cut at the widget's size.
bool CaptionClipped(const QWidget* widget);
