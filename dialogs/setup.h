// The "Setup" sheet: pages of check boxes, a track bar and number fields bound to settings
// through the ConfigTable, OK applying, Cancel changing nothing.
#pragma once
#include <QDialog>
#include <functional>
#include <map>
#include <string>

#include "config/setup_binding.h"

class QCheckBox;
class QSlider;
class QSpinBox;
class QTimeEdit;
class QTabWidget;
class QAbstractButton;

// What the two "Select..." buttons open; they belong to other parts of the program.
struct SetupActions {
    std::function<void(QWidget* owner)> selectRandomThemes;  // the random theme list
    std::function<bool(QWidget* owner)> selectYearFile;      // true when a year file was chosen
};

class SetupSheet : public QDialog, private SetupPageControls {
    Q_OBJECT
public:
    SetupSheet(QWidget* owner, SetupActions actions);
    bool restartNeeded() const { return restart_; }

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // SetupPageControls over every page's widgets (ids are unique across the pages).
    bool has(int id) const override;
    void clearUserData(int id) override;
    void setChecked(int id, bool on) override;
    bool checked(int id) const override;
    void setTrackBar(int id, int minimum, int maximum, int tick, int position) override;
    int trackPosition(int id) const override;
    void setNumber(int id, int minimum, int maximum, int value) override;
    int number(int id) const override;

    void controlCommand(int id);

    SetupActions actions_;
    QTabWidget* tabs_;
    std::map<int, QCheckBox*> checks_;
    std::map<int, QSlider*> tracks_;
    std::map<int, QSpinBox*> numbers_;
    std::map<int, QTimeEdit*> times_;
    bool restart_ = false;
    std::string place_;  // the Place setting, stored on OK
};

// Runs the sheet on the first page; afterwards shows string 163 when a restart-marked
// control was used. True when it was closed with OK.
bool RunSetup(QWidget* owner, const SetupActions& actions = {});
