// The year file selector ("YearSelectBox"): the year files of the program folder.
#pragma once
#include <QDialog>
#include <vector>
#include <string>

class QListWidget;
class QPushButton;

namespace q::dayqt {

class YearSelectBox : public QDialog {
    Q_OBJECT
public:
    // Lists the ".year" files of `folder` (the program folder).
    YearSelectBox(QWidget* owner, const std::string& folder);
    QListWidget* list() const { return list_; }

private:
    void enableOk();
    void ok();

    QListWidget* list_;
    QPushButton* ok_;
};

// Runs the selector on the program folder. 1 when OK stored a new YearPath, else 0.
int SelectYearFile(QWidget* owner);

}  // namespace q::dayqt
