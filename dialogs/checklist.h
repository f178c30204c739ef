// The program's check lists (the music playlist, the random theme list): each entry
// on the list's base colour, an 11 x 11 box crossed while the entry is selected, its
// text from 24 pixels on, cut with an ellipsis where it does not fit. Made with its
// list as parent, it keeps each entry's check state equal to its selection.
#pragma once
#include <QStyledItemDelegate>
#include <functional>

class CheckListDelegate : public QStyledItemDelegate {
public:
    // `label` turns an entry's text into what is drawn (the music list leaves out extensions).
    explicit CheckListDelegate(QObject* parent, std::function<QString(const QString&)> label = {});
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QString labelOf(const QModelIndex& index) const;
    std::function<QString(const QString&)> label_;
};
