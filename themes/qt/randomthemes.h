// "RandomThemeSelectBox": the check list of themes a start may pick from.
#pragma once
#include <QDialog>
#include <vector>

#include "themes/random_themes.h"

class QListWidget;

class RandomThemeSelectBox : public QDialog {
    Q_OBJECT
public:
    explicit RandomThemeSelectBox(QWidget* owner);
    QListWidget* list() const { return list_; }
    // The entries with their selection as the list shows it now.
    std::vector<RandomThemeChoice> choices() const;

    void accept() override;

private:
    QListWidget* list_;
};

// Runs the selector; 1 after OK (the list file rewritten), 0 after Cancel.
int SelectRandomThemes(QWidget* owner);
