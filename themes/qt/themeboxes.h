// The theme dialogs: "EditThemeBox" edits a theme record (every colour, font, frame
// and shadow, and its material) and opens and saves named themes; "SaveThemeBox"
// asks for the name to save under.
#pragma once
#include <QDialog>
#include <string>

#include "themes/qt/controlbinder.h"
#include "themes/theme.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class ColourButton;
class MaterialButton;

class SaveThemeBox : public QDialog {
    Q_OBJECT
public:
    SaveThemeBox(QWidget* owner, const std::string& initialName);
    // The name typed (Windows-1252), after OK.
    std::string name() const;
    QListWidget* list() const { return list_; }
    QLineEdit* edit() const { return edit_; }
    void deleteSelected();

private:
    void enableButtons();
    QListWidget* list_;
    QLineEdit* edit_;
    QPushButton *ok_, *delete_;
};

class EditThemeBox : public QDialog {
    Q_OBJECT
public:
    // Edits `theme` in place (the caller passes a copy): colours and the material
    // change at once, the other controls when the dialog goes.
    EditThemeBox(QWidget* owner, ThemeRecord& theme);
    ~EditThemeBox() override;

    // Open (129): the theme selected in the list replaces the one edited.
    void openSelected();
    // Save as (126): the theme as the dialog shows it, under a name asked for.
    void saveAs();
    QListWidget* themeList() const { return themes_; }
    MaterialButton* materialButton() const { return material_; }

private:
    void fillThemeList();
    struct StyleIds {
        int font, justification, size, text, outlineColour, backgroundColour, bold, italic, outline, background;
    };
    void buildStyle(QWidget* group, TextStyle& style, const StyleIds& ids);

    ThemeRecord& theme_;
    ControlBinder binder_;
    MaterialButton* material_;
    QListWidget* themes_;
    QPushButton* open_;
};

// Edits a copy of `current`; on OK the copy becomes the current theme (the old one
// freed) and true is returned; on Cancel nothing changes. A copy that cannot be
// made shows "Memory error".
bool EditTheme(QWidget* owner, ThemeRecord& current);
