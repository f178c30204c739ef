// The program's message boxes, centring, dialog colours and the owner-drawn push
// button. Texts come in as Windows-1252, like every text the program keeps.
#pragma once
#include <QBrush>
#include <QDialog>
#include <QPushButton>
#include <QRegion>
#include <functional>
#include <string>
#include <string_view>

class QAbstractItemView;
class QCheckBox;
class QLabel;
class QPainter;

// Answers of AskYesNo.
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

void ShowMessage(QWidget* owner, std::string_view text);
// A failure that recurs (at every paint, every tick) is told once per start: the
// first time `key` comes, the box is shown once the event loop gets to it (never
// from inside a paint); later calls with the same key do nothing.
void ShowMessageOnce(QWidget* owner, const std::string& key, std::string_view text);
int AskYesNo(QWidget* owner, std::string_view text);
// Does nothing while *flag is 0; the box's check box writes 1 or 0 to it at once.
void ShowWarning(QWidget* owner, std::string_view text, int* flag);
void ShowWarning(QWidget* owner, std::string_view text, bool* flag);

// Moves a window, keeping its size, to the middle of the window it belongs to (kept on
// its screen), or of its screen when it has none.
void CentreOnScreen(QWidget* window);
// Gives a dialog the button-face background and window text colour of the desktop
// scheme; returns the brush its background is painted with.
QBrush DialogColours(QWidget* dialog);

// Tests and unattended runs can answer message boxes without showing them: the
// hook gets the box's template name ("MessageBox", "YesNoBox", "WarningBox") and
// the text as UTF-8, and returns the answer (6 or 7 for YesNoBox, else ignored).
using MessageHook = std::function<int(const char* templateName, const std::string& text)>;
void SetMessageHook(MessageHook hook);

// One-pixel lines from `start` to `end` across `rect`: rows when horizontal, columns otherwise.
void PaintRamp(QPainter& painter, const QRect& rect, const QColor& start, const QColor& end, bool horizontalLines);
// A button's rectangle less its four corner pixels.
QRegion ButtonClip(const QRect& rect);

// A one-pixel frame: `topLeft` along the top and left, `bottomRight` along the bottom
// and right (r's right and bottom lines included).
void PaintEdge(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight);
// Dark above and left when sunken, light there when raised.
void PaintEdge(QPainter& painter, const QRect& r, bool sunken, const QPalette& palette);

// Paints a push button in the program's look: ramps of light to face to shadow
// along the edges, a shadowed band when pressed, the caption centred.
void PaintOwnerButton(QPainter& painter, const QRect& rect, const QString& caption, bool pressed, bool enabled,
                      const QPalette& palette);

// A caption over a field placed by hand: the field gives up the caption's height at
// its top. The caption names the field, so its access key reaches it.
QLabel* CaptionAbove(QWidget* field, const QString& text, int height = 18);

// Makes a list of names as wide as its box: an entry too long for it ends in an
// ellipsis instead of the list scrolling sideways.
void FitEntriesToWidth(QAbstractItemView* list);

class OwnerButton : public QPushButton {
    Q_OBJECT
public:
    explicit OwnerButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// An OwnerButton named id<N>, as the dialog templates number their controls, at x, y.
OwnerButton* MakeButton(QWidget* parent, const QString& caption, int id, int x, int y, int w = 80, int h = 24);

// The three message templates, 268 x 104 dialog units each.
class MessageBoxDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Message, YesNo, Warning };
    MessageBoxDialog(QWidget* owner, Kind kind, const QString& text, int* flag = nullptr);

private:
    int* flag_;
};
