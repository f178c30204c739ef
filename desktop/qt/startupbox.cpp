#include "desktop/qt/startupbox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "config/settings.h"
#include "config/strings.h"
#include "desktop/autostart.h"
#include "dialogs/help.h"
#include "dialogs/messages.h"
#include "platform/text.h"

namespace {

class ClickLabel : public QLabel {
public:
    ClickLabel(const QString& text, QRadioButton* radio, QWidget* parent) : QLabel(text, parent), radio_(radio) {
        setWordWrap(true);
        setBuddy(radio);
    }

protected:
    void mousePressEvent(QMouseEvent*) override { radio_->setChecked(true); }

private:
    QRadioButton* radio_;
};

}  // namespace

StartupOptionsBox::StartupOptionsBox(QWidget* owner, int option) : QDialog(owner) {
    setObjectName("StartupOptionsBox");
    setWindowTitle("Startup manager");
    setMinimumWidth(460);
    DialogColours(this);
    auto* note = new QLabel("This dialog will automatically configure how Quellary behaves when your system starts up.", this);
    note->setWordWrap(true);
    auto* group = new QGroupBox("Startup Options", this);
    const QString noneText = "None: Quellary will not start when your desktop session starts. It can be run as you "
                             "would other desktop applications.";
    const QString runText = "Run: Quellary will start when your desktop session starts, and behave as a conventional "
                            "desktop application thereafter.";
    none_ = new QRadioButton(group);
    run_ = new QRadioButton(group);
    none_->setObjectName("id101");
    run_->setObjectName("id103");
    auto* groupLayout = new QVBoxLayout(group);
    // A radio button's own caption does not wrap: each gets a wrapping label that
    // checks it when clicked.
    for (auto [radio, text] : {std::pair{none_, noneText}, std::pair{run_, runText}}) {
        radio->setAccessibleName(text);
        auto* label = new ClickLabel(text, radio, group);
        auto* row = new QHBoxLayout;
        row->addWidget(radio, 0, Qt::AlignTop);
        row->addWidget(label, 1);
        groupLayout->addLayout(row);
    }
    (option == kStartupRun ? run_ : none_)->setChecked(true);
    auto* ok = new OwnerButton("OK", this);
    ok->setObjectName("id1");
    ok->setDefault(true);
    auto* cancel = new OwnerButton("Cancel", this);
    cancel->setObjectName("id2");
    auto* help = new OwnerButton("Help", this);
    help->setObjectName("id9");
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(0); });
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, "STARTUP"); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {static_cast<QPushButton*>(ok), static_cast<QPushButton*>(cancel), static_cast<QPushButton*>(help)}) {
        b->setFixedWidth(90);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(group);
    layout->addLayout(buttons);
    ok->setFocus();
}

int StartupOptionsBox::option() const { return run_->isChecked() ? kStartupRun : kStartupNone; }

int StartupManagerDialog(QWidget* owner, const std::string& programPath, const std::string& icon) {
    StartupOptionsBox box(owner, Config().StartupOptions);
    box.adjustSize();
    CentreOnScreen(&box);
    const int result = box.exec();
    if (result == 1) {
        Config().StartupOptions = box.option();
        ApplyStartupOption(Config().StartupOptions, programPath, q::Cp1252ToUtf8(LoadText(kTextProductTitle)), icon);
    }
    return result == 1 ? 1 : 0;
}
