#include "themes/qt/controlbinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <cstring>

#include "dialogs/qtext.h"
#include "platform/text.h"

namespace {
void Store(void* field, int32_t v) { std::memcpy(field, &v, sizeof v); }
using q::Q;
}  // namespace

void ControlBinder::bind(QWidget* control, uint32_t flags, void* field, std::string_view setup) {
    Item item;
    item.control = control;
    item.flags = flags;
    item.number = field;
    setUp(item, setup);
    show(item);
    items_.push_back(std::move(item));
}

void ControlBinder::bindText(QWidget* control, uint32_t flags, char* field, size_t size, std::string_view setup) {
    Item item;
    item.control = control;
    item.flags = flags;
    item.text = field;
    item.size = size;
    setUp(item, setup);
    show(item);
    items_.push_back(std::move(item));
}

void ControlBinder::bindSubclass(QWidget* control, uint32_t flags, std::function<void()> handOver) {
    Item item;
    item.control = control;
    item.flags = flags | q::bind::kSubclass;
    item.handOver = std::move(handOver);
    show(item);
    items_.push_back(std::move(item));
}

void ControlBinder::setUp(Item& item, std::string_view setup) {
    if (auto* spin = qobject_cast<QSpinBox*>(item.control.data()); spin && (item.flags & q::bind::kNumeric)) {
        q::SpinRange range{spin->minimum(), spin->maximum(), 0};
        if (q::ParseSpinRange(setup, range)) spin->setRange(range.minimum, range.maximum);
        spin->setAccessibleDescription(QString::fromStdString(q::FormatSpinRange(range)));
    }
    if (auto* combo = qobject_cast<QComboBox*>(item.control.data()); combo && (item.flags & q::bind::kChoice)) {
        combo->clear();
        for (const std::string& s : q::SplitChoiceList(setup)) combo->addItem(Q(s));
    }
}

void ControlBinder::show(const Item& item) {
    QWidget* c = item.control.data();
    if (!c) return;
    if (item.flags & q::bind::kSubclass) {
        if (item.handOver) item.handOver();
        return;
    }
    if (item.text) {
        const QString text = Q(std::string_view(item.text, strnlen(item.text, item.size)));
        if (auto* edit = qobject_cast<QLineEdit*>(c)) edit->setText(text);
        else if (auto* combo = qobject_cast<QComboBox*>(c)) {
            int at = combo->findText(text, Qt::MatchFixedString);
            if (at < 0 && !text.isEmpty()) {
                combo->addItem(text);
                at = combo->count() - 1;
            }
            combo->setCurrentIndex(at);
        }
        return;
    }
    if (!item.number) return;
    int32_t v = 0;
    std::memcpy(&v, item.number, sizeof v);
    if (auto* spin = qobject_cast<QSpinBox*>(c)) spin->setValue(v);
    else if (auto* combo = qobject_cast<QComboBox*>(c)) combo->setCurrentIndex(v >= 0 && v < combo->count() ? v : -1);
    else if (auto* check = qobject_cast<QCheckBox*>(c)) check->setChecked(v != 0);
    else if (auto* edit = qobject_cast<QLineEdit*>(c)) edit->setText(QString::number(v));
}

void ControlBinder::load() {
    for (const Item& item : items_) show(item);
}

void ControlBinder::writeBack() {
    for (const Item& item : items_) {
        QWidget* c = item.control.data();
        if (!c || !(item.flags & q::bind::kWriteBack)) continue;
        if (item.text && item.size > 0) {
            QString text;
            if (auto* edit = qobject_cast<QLineEdit*>(c)) text = edit->text();
            else if (auto* combo = qobject_cast<QComboBox*>(c)) text = combo->currentText();
            const std::string bytes = q::Cp(text);
            std::memset(item.text, 0, item.size);
            std::memcpy(item.text, bytes.data(), std::min(bytes.size(), item.size - 1));
            continue;
        }
        if (!item.number) continue;
        if (auto* spin = qobject_cast<QSpinBox*>(c)) {
            spin->interpretText();  // a number typed but not yet taken
            Store(item.number, spin->value());
        } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
            if (combo->currentIndex() >= 0) Store(item.number, combo->currentIndex());
        } else if (auto* check = qobject_cast<QCheckBox*>(c)) {
            Store(item.number, check->isChecked() ? 1 : 0);
        } else if (auto* edit = qobject_cast<QLineEdit*>(c)) {
            bool ok = false;
            const int v = edit->text().toInt(&ok);
            if (ok) Store(item.number, v);
        }
    }
}
