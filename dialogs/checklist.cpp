#include "dialogs/checklist.h"

#include <QPainter>
#include <algorithm>

CheckListDelegate::CheckListDelegate(QObject* parent, std::function<QString(const QString&)> label)
    : QStyledItemDelegate(parent), label_(std::move(label)) {}

QString CheckListDelegate::labelOf(const QModelIndex& index) const {
    const QString text = index.data().toString();
    return label_ ? label_(text) : text;
}

void CheckListDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QRect r = option.rect;
    p->save();
    p->fillRect(r, Qt::white);
    p->setPen(option.palette.color(QPalette::ButtonText));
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
