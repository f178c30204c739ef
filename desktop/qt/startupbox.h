// "Startup manager": whether the program starts with the desktop session.
#pragma once
#include <QDialog>
#include <string>

class QRadioButton;

class StartupOptionsBox : public QDialog {
    Q_OBJECT
public:
    StartupOptionsBox(QWidget* owner, int option);
    // 103 when "Run" is checked, else 101.
    int option() const;

private:
    QRadioButton* none_;
    QRadioButton* run_;
};

// Runs the box; on OK stores StartupOptions and applies it to the autostart entry of
// `programPath` at once. Returns 1 for OK, 0 for Cancel.
int StartupManagerDialog(QWidget* owner, const std::string& programPath, const std::string& icon);
