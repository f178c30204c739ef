#include "dialogs/qtext.h"
#include "themes/qt/randomthemes.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "dialogs/help.h"
#include "dialogs/messages.h"
#include "platform/text.h"
#include "themes/qt/namebox.h"

namespace {

// Each entry: white, an 11 x 11 box (crossed when selected) and the name, cut with
// an ellipsis where it does not fit.
class CheckEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        p->save();
        p->fillRect(r, Qt::white);
        const QColor text = option.palette.color(QPalette::ButtonText);
        p->setPen(text);
        const QRect box(r.left() + 8, r.top() + 2, 10, 10);  // 11 x 11 pixels with its outline
        p->drawRect(box);
        if (option.state & QStyle::State_Selected) {
            p->drawLine(box.topLeft(), box.bottomRight());
            p->drawLine(box.bottomLeft(), box.topRight());
        }
        const QRect textRect = r.adjusted(24, 1, 0, 0);
        const QString name = option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width());
        p->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        return QSize(s.width() + 24, std::max(s.height(), 16));
    }
};

}  // namespace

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
    list_->setItemDelegate(new CheckEntryDelegate(list_));
    list_->setMinimumSize(260, 200);
    layout->addWidget(list_);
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
