// The row a user chose in a list: the selected one. A list's current row also
// moves when the list merely takes the focus (to its first row, unselected), and
// that must not choose anything.
#pragma once
#include <QListWidget>
#include <functional>

namespace q {

// Calls `chosen` with the selected row (-1 when none) whenever the selection changes.
inline void OnRowChosen(QListWidget* list, QObject* context, std::function<void(int)> chosen) {
    QObject::connect(list, &QListWidget::itemSelectionChanged, context, [list, chosen = std::move(chosen)] {
        const QList<QListWidgetItem*> items = list->selectedItems();
        chosen(items.isEmpty() ? -1 : list->row(items.front()));
    });
}

}  // namespace q
