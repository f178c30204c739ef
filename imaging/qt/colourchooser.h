// The colour chooser: Qt's colour picker with the named colours of the current
// colour table beside it ("COMMONColourSelectBox"), its "Add" and "Open" boxes, and
// the owner-drawn buttons that show a colour.
#pragma once
#include <QDialog>
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "imaging/colourtable.h"

class QColorDialog;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;

// Colour values are 0x00BBGGRR.
QColor ColourFromValue(uint32_t value);
uint32_t ValueFromColour(const QColor& colour);

// The table the chooser reads now (ColourTableFile: the user's copy, else the
// program folder's) and where a change to it is saved (the user's copy).
std::string CurrentColourTablePath();
std::string CurrentColourTableSavePath();

// Runs the chooser on `colour`; true when the user accepted, `colour` is then the
// chosen one.
bool ChooseNamedColour(QWidget* owner, uint32_t& colour);
// Tests and unattended runs answer the chooser without showing it.
using ColourChooserHook = std::function<bool(uint32_t& colour)>;
void SetColourChooserHook(ColourChooserHook hook);

// DrawColourButton flags.
namespace colour_button {
constexpr unsigned kNoEdge = 1, kNoCaption = 2, kNoFocus = 4, kFillOnly = 8;
}
struct ColourButtonState {
    bool pressed = false, focused = false, enabled = true;
};
// Paints a button that shows a colour: the dialog's background, the colour (2 pixels
// short at the right and bottom), an edge, the focus frame and the caption in
// white or black, whichever reads on the colour. A disabled button shows the face
// colour.
void DrawColourButton(QPainter& painter, const QRect& rect, const QPalette& palette, const QString& caption,
                      uint32_t colour, unsigned flags, ColourButtonState state);

// A push button in its colour; a click runs the chooser on the bound field and
// writes the choice into it at once.
class ColourButton : public QPushButton {
    Q_OBJECT
public:
    // `field` is a 32-bit colour value, read and written as four bytes (it may lie
    // unaligned in a packed record); null keeps the colour in the button.
    ColourButton(const QString& caption, void* field, QWidget* parent = nullptr, unsigned flags = 0);
    uint32_t colour() const;
    void setColour(uint32_t colour);

signals:
    void colourChosen(uint32_t colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void choose();
    void nameForReaders();
    void* field_;
    uint32_t own_ = 0;
    unsigned flags_;
};

// The chooser dialog itself.
class ColourSelectBox : public QDialog {
    Q_OBJECT
public:
    ColourSelectBox(QWidget* owner, uint32_t colour);
    uint32_t colour() const;
    QColorDialog* picker() const { return picker_; }
    QListWidget* list() const { return list_; }
    const std::vector<q::NamedColour>& entries() const { return entries_; }

    // The three actions, as their buttons run them.
    void addColour();
    void deleteColour();
    void openTable();

private:
    void loadTable();
    void fillList();
    void selectMatching();
    void entryChosen(int row);
    void showHex();

    QColorDialog* picker_;
    QListWidget* list_;
    QPushButton* delete_;
    QLabel* hex_[3];
    QLabel* tableName_;
    std::vector<q::NamedColour> entries_;
};

// "COMMONAddColourBox": a name for the colour (3 to 64 characters).
class AddColourBox : public QDialog {
    Q_OBJECT
public:
    AddColourBox(QWidget* owner, uint32_t colour);
    std::string name() const;  // Windows-1252
    QLineEdit* edit() const { return edit_; }

private:
    QLineEdit* edit_;
    QPushButton* ok_;
};

// "COMMONOpenColourTableBox": the colour tables of the user's and the program's folder.
class OpenColourTableBox : public QDialog {
    Q_OBJECT
public:
    OpenColourTableBox(QWidget* owner, const std::string& current);
    // The chosen table's file name ("NAME.CCL").
    std::string fileName() const;
    QComboBox* combo() const { return combo_; }

private:
    QComboBox* combo_;
    QPushButton* ok_;
};
