// The month calendar ("CalendarBox"): a month of day buttons over the theme's
// background; every date picked shows at once on the desktop.
#pragma once
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <vector>

#include "daydata/qt/browse.h"

class QComboBox;

namespace q::dayqt {

// The theme's button look: ramps of the style's background colour scaled to a
// highlight and a shadow, the caption in its outline colour under its text colour.
void PaintThemeButton(QPainter& painter, const QRect& rect, const QString& caption, bool pressed, bool enabled,
                      const ThemeColours& colours);

class CalendarBox : public QDialog {
    Q_OBJECT
public:
    CalendarBox(QWidget* owner, BrowseHost& host);
    QComboBox* monthList() const { return month_; }
    QComboBox* yearList() const { return year_; }

    // The steps the lists and buttons take (public for the tests and the lists' signals).
    void chooseYear(int position);
    void chooseMonth(int position);
    void clickDay(QPushButton* button);
    void done1();
    // The keyboard's way through the grid from the focused day of the month shown: shows
    // the date (clamped to the calendar's years) and puts the focus on its day. False for
    // a key that is no grid key.
    bool dayKey(int key, int fromDay);
    void goTo(int year, int month1, int day);

    BrowseHost& host() { return host_; }
    // Draws the part of the background under `widget` (a child of this box, or the box).
    void paintBackground(QPainter& p, QWidget* widget);
    QFont captionFont(int pixels, bool bold) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildButtons();
    void destroyButtons();
    void rebuild();

    BrowseHost& host_;
    QImage background_;
    QPoint origin_;
    QComboBox* month_;
    QComboBox* year_;
    QPushButton* done_ = nullptr;
    std::vector<QPushButton*> days_;
};

// The main window's entry point: browsing while the calendar is open.
int CalendarDialog(BrowseHost& host);

}  // namespace q::dayqt
