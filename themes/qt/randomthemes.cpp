#include "themes/qt/randomthemes.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/checklist.h"
#include "dialogs/help.h"
#include "dialogs/messages.h"
#include "dialogs/qtext.h"
#include "platform/text.h"
#include "themes/qt/namebox.h"

RandomThemeSelectBox::RandomThemeSelectBox(QWidget* owner) : QDialog(owner) {
    setObjectName("RandomThemeSelectBox");
    setWindowTitle("Random Theme Selector");
    DialogColours(this);
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel("Select the themes you want Quellary to choose from.", this);
    layout->addWidget(note);
    list_ = new QListWidget(this);
    list_->setObjectName("id101");
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    list_->setItemDelegate(new CheckListDelegate(list_));
    list_->setMinimumSize(260, 200);
    layout->addWidget(list_);
    note->setBuddy(list_);
    for (const RandomThemeChoice& c : RandomThemeChoices()) {
        auto* item = new QListWidgetItem(q::Q(c.name), list_);
        item->setData(Qt::UserRole, QByteArray::fromStdString(c.name));
        item->setSelected(c.selected);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    QPushButton* help = buttons->addButton("Help", QDialogButtonBox::HelpRole);
    ok->setObjectName("id1");
    cancel->setObjectName("id2");
    help->setObjectName("id9");
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, "THEMES"); });
    layout->addWidget(buttons);
    adjustSize();
    CentreOnScreen(this);
    ok->setFocus();
}

std::vector<RandomThemeChoice> RandomThemeSelectBox::choices() const {
    std::vector<RandomThemeChoice> out;
    for (int i = 0; i < list_->count(); ++i) {
        const QListWidgetItem* item = list_->item(i);
        out.push_back({item->data(Qt::UserRole).toByteArray().toStdString(), item->isSelected()});
    }
    return out;
}

void RandomThemeSelectBox::accept() {
    // A list that cannot be written leaves the old one; the box still ends with OK.
    WriteRandomThemeList(choices());
    QDialog::accept();
}

int SelectRandomThemes(QWidget* owner) {
    RandomThemeSelectBox box(owner);
    return box.exec() == QDialog::Accepted ? 1 : 0;
}
