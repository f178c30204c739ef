#include "daydata/qt/yearselect.h"

#include <QFile>
#include <QListWidget>
#include <cstring>

#include "config/paths.h"
#include "config/settings.h"
#include "daydata/dialog_models.h"
#include "daydata/yearfile.h"
#include "platform/files.h"
#include "dialogs/help.h"
#include "dialogs/messages.h"
#include "dialogs/qtext.h"

namespace q::dayqt {

YearSelectBox::YearSelectBox(QWidget* owner, const std::string& folder) : QDialog(owner) {
    setObjectName("YearSelectBox");
    setWindowTitle("Year File Selector");
    DialogColours(this);
    setFixedSize(300, 190);
    list_ = new QListWidget(this);
    list_->setObjectName("id101");
    list_->setGeometry(10, 10, 190, 170);
    CaptionAbove(list_, "Year files:");
    FitEntriesToWidth(list_);
    ok_ = MakeButton(this, "OK", 1, 210, 10);
    auto* cancel = MakeButton(this, "Cancel", 2, 210, 40);
    auto* help = MakeButton(this, "Help", 9, 210, 156);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &YearSelectBox::ok);
    connect(cancel, &QPushButton::clicked, this, [this] { done(0); });
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, "SETUP"); });
    connect(list_, &QListWidget::itemSelectionChanged, this, &YearSelectBox::enableOk);
    connect(list_, &QListWidget::itemDoubleClicked, this, &YearSelectBox::ok);

    const std::vector<std::string> names = YearFileNames(folder);
    for (const std::string& n : names) {
        list_->addItem(Q(n));
        // The file's description (its leading bytes, Windows-1252) tells the almanacs apart.
        QFile file(QString::fromStdString(q::JoinPath(folder, n + ".year")));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray head = file.read(qint64(kDescriptionSize));
        const QString description = Q(std::string(head.constData(), strnlen(head.constData(), size_t(head.size())))).trimmed();
        list_->item(list_->count() - 1)->setToolTip(description);
    }
    const int selected = YearFileSelection(names, Config().YearPath);
    if (selected >= 0) list_->setCurrentRow(selected);
    else list_->clearSelection();
    enableOk();
    ok_->setFocus();
    CentreOnScreen(this);
}

void YearSelectBox::enableOk() { ok_->setEnabled(!list_->selectedItems().isEmpty()); }

void YearSelectBox::ok() {
    const QList<QListWidgetItem*> chosen = list_->selectedItems();
    if (!chosen.isEmpty()) Config().YearPath = YearPathOf(Cp(chosen.front()->text()));
    done(1);
}

int SelectYearFile(QWidget* owner) {
    YearSelectBox box(owner, ProgramPath());
    return box.exec() == 1 ? 1 : 0;
}

}  // namespace q::dayqt
