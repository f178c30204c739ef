// The search ("SearchBox"): every entry of the year file whose text holds a
// string, listed by date; a double click shows that date on the desktop.
#pragma once
#include <QDialog>
#include <QModelIndex>
#include <string>

#include "daydata/qt/browse.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace q::dayqt {

// What a result line shows after its date: the day's first line, then the line of the
// text that matched where that is another one.
QString ResultText(const QModelIndex& index);

class SearchBox : public QDialog {
    Q_OBJECT
public:
    SearchBox(QWidget* owner, BrowseHost& host, std::string yearPath);
    QLineEdit* field() const { return field_; }
    QListWidget* results() const { return results_; }

    // "Go": searches for the field's text; false (after the message) when the
    // year file could not be read to its end.
    bool go();
    // A double click on result `row`: the desktop shows its date.
    void browse(int row);
    // "Close": the field and the place are stored.
    void closeBox();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    BrowseHost& host_;
    std::string yearPath_;
    QLineEdit* field_;
    QListWidget* results_;
    QPushButton* go_;
};

// The main window's entry point: browsing while the search is open.
int SearchDialog(BrowseHost& host);

}  // namespace q::dayqt
