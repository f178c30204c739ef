#include "dialogs/qtext.h"
#include "themes/qt/namebox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/messages.h"
#include "platform/text.h"

NameBox::NameBox(QWidget* owner, const std::string& name) : QDialog(owner) {
    setObjectName("EditTextureNameBox");
    setWindowTitle("Name");
    DialogColours(this);
    auto* layout = new QVBoxLayout(this);
    edit_ = new QLineEdit(q::Q(name), this);
    edit_->setObjectName("id101");
    edit_->setMaxLength(260);
    edit_->setMinimumWidth(240);
    edit_->selectAll();
    layout->addWidget(edit_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("id1");
    ok_->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("id2");
    row->addWidget(ok_);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edit_, &QLineEdit::textChanged, this, [this] { ok_->setEnabled(!edit_->text().isEmpty()); });
    ok_->setEnabled(!edit_->text().isEmpty());
}

std::string NameBox::name() const { return q::Utf8ToCp1252(edit_->text().toStdString()); }

std::optional<std::string> AskName(QWidget* owner, const std::string& initial) {
    NameBox box(owner, initial);
    if (box.exec() != QDialog::Accepted || box.name().empty()) return std::nullopt;
    return box.name();
}

std::function<void(const std::string&)> TellThrough(QWidget* owner) {
    return [owner](const std::string& text) { ShowMessage(owner, text); };
}

std::function<bool(const std::string&)> AskThrough(QWidget* owner) {
    return [owner](const std::string& text) { return AskYesNo(owner, text) == kAnswerYes; };
}
