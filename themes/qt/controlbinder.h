// Binds a dialog's controls to the fields of a record: each control is set up from
// its field by a flag word (q::bind), and every field bound with kWriteBack gets
// its control's value when the dialog goes, whichever button closed it.
#pragma once
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "themes/theme_dialogs.h"

class ControlBinder {
public:
    // A number (int32_t) in a QSpinBox (kNumeric, `setup` "min,max,initial"), a
    // QComboBox (kChoice, `setup` the ";" list) or a QCheckBox (kCheck); a text
    // (char[size]) in a QLineEdit or QComboBox (kText). The control shows the field.
    // Number fields are 32-bit and may lie unaligned in a packed record: `field` is
    // read and written as four bytes.
    void bind(QWidget* control, uint32_t flags, void* field, std::string_view setup = {});
    void bindText(QWidget* control, uint32_t flags, char* field, size_t size, std::string_view setup = {});
    // kSubclass: the control is handed the field itself (a material button takes the
    // material's handle) and keeps it up to date on its own.
    void bindSubclass(QWidget* control, uint32_t flags, std::function<void()> handOver);

    // Shows every field again (after the record behind them changed).
    void load();
    // Writes every kWriteBack field from its control. The dialog calls it when it
    // goes, and before anything that must see what the controls show.
    void writeBack();

private:
    struct Item {
        QPointer<QWidget> control;
        uint32_t flags = 0;
        void* number = nullptr;
        char* text = nullptr;
        size_t size = 0;
        std::function<void()> handOver;
    };
    void setUp(Item& item, std::string_view setup);
    void show(const Item& item);
    std::vector<Item> items_;
};
