#include "daydata/qt/browse.h"

#include <QWidget>

#include "daydata/dialog_models.h"
#include "dialogs/messages.h"

namespace q::dayqt {

int RunBrowsing(BrowseHost& host, const std::function<int()>& dialog) {
    host.setBrowsing(true);
    host.releaseEntry();
    host.repaint();
    const int result = dialog();
    host.setBrowsing(false);
    host.dateTime() = CurrentLocalTime();
    host.refreshDate();
    return result;
}

void PlaceDialog(QWidget* dialog, QWidget* owner, bool posValid, int left, int top) {
    const QPoint corner = owner ? owner->frameGeometry().topLeft() : QPoint();
    const DialogPlace p =
        RememberedPlace(posValid && owner, left, top, corner.x(), corner.y(), CurrentKeyModifiers().shift);
    if (p.centre) CentreOnScreen(dialog);
    else dialog->move(p.x, p.y);
}

void StorePlace(QWidget* dialog, QWidget* owner, int& left, int& top, int& posValid) {
    const QPoint corner = owner ? owner->frameGeometry().topLeft() : QPoint();
    const QPoint mine = dialog->frameGeometry().topLeft();
    left = mine.x() - corner.x();
    top = mine.y() - corner.y();
    posValid = 1;
}

}  // namespace q::dayqt
