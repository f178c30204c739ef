#include "dialogs/checklist.h"

#include <QAbstractItemView>
#include <QPainter>
#include <algorithm>

CheckListDelegate::CheckListDelegate(QObject* parent, std::function<QString(const QString&)> label)
    : QStyledItemDelegate(parent), label_(std::move(label)) {
    // An entry is ticked while it is selected; screen readers hear that as "checked".
    auto* view = qobject_cast<QAbstractItemView*>(parent);
    if (!view || !view->model()) return;
    QAbstractItemModel* model = view->model();
    auto sync = [view, model] {
        QItemSelectionModel* s = view->selectionModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex i = model->index(row, 0);
            const Qt::CheckState want = s && s->isSelected(i) ? Qt::Checked : Qt::Unchecked;
            if (i.data(Qt::CheckStateRole) != QVariant(int(want))) model->setData(i, int(want), Qt::CheckStateRole);
        }
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, sync);
    if (view->selectionModel()) connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, sync);
}

bool CheckListDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) {
    return false;  // a click selects; the tick follows the selection
}

QString CheckListDelegate::labelOf(const QModelIndex& index) const {
    const QString text = index.data().toString();
    return label_ ? label_(text) : text;
}

void CheckListDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QRect r = option.rect;
    p->save();
    p->fillRect(r, option.palette.color(QPalette::Base));
    p->setPen(option.palette.color(QPalette::Text));
    p->setBrush(Qt::NoBrush);
    const QRect box(r.left() + 8, r.top() + 2, 10, 10);  // 11 x 11 pixels with its outline
    p->drawRect(box);
    if (option.state & QStyle::State_Selected) {
        p->drawLine(box.topLeft(), box.bottomRight());
        p->drawLine(box.bottomLeft(), box.topRight());
    }
    const QRect textRect = r.adjusted(24, 1, 0, 0);
    p->setFont(option.font);
    p->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                option.fontMetrics.elidedText(labelOf(index), Qt::ElideRight, textRect.width()));
    p->restore();
}

QSize CheckListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return QSize(option.fontMetrics.horizontalAdvance(labelOf(index)) + 28, std::max(16, option.fontMetrics.height() + 2));
}
