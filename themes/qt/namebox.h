// The small box that asks for a name ("EditTextureNameBox"): one edit, OK only
// while it is not empty; and the texts and questions the editors share.
#pragma once
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QPushButton;

class NameBox : public QDialog {
    Q_OBJECT
public:
    // `name` is Windows-1252, shown all selected.
    NameBox(QWidget* owner, const std::string& name);
    std::string name() const;
    QLineEdit* edit() const { return edit_; }

private:
    QLineEdit* edit_;
    QPushButton* ok_;
};

// The typed name after OK, nothing after Cancel.
std::optional<std::string> AskName(QWidget* owner, const std::string& initial);

// The editors' models tell and ask through the program's message boxes.
std::function<void(const std::string&)> TellThrough(QWidget* owner);
std::function<bool(const std::string&)> AskThrough(QWidget* owner);
