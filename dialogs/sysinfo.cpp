#include "dialogs/sysinfo.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdio>

#include "config/startstate.h"
#include "config/strings.h"
#include "config/translate.h"
#include "dialogs/help.h"
#include "dialogs/messages.h"
#include "dialogs/qtext.h"
#include "platform/machine.h"
#include "platform/system.h"

namespace {

// Digits grouped by threes with the separator of the user's language ("16.777.216").
std::string Grouped(unsigned long long number) {
    std::string t = q::ThousandsText(number);
    const std::string separator = q::Utf8ToCp1252(q::translate("Numbers", ","));
    if (separator == ",") return t;
    std::string out;
    for (char c : t) out += c == ',' ? separator : std::string(1, c);
    return out;
}

}  // namespace

std::vector<SysInfoField> SysInfoFields(int screenWide, int screenDeep, int screenDepth) {
    // Every depth above 8 bits counts as 24.
    const int bits = screenDepth > 8 ? 24 : screenDepth;
    std::string colours = LoadText(kTextScreenColours);
    const std::string count = Grouped(1ull << bits);
    if (size_t at = colours.find("%s"); at != std::string::npos) colours.replace(at, 2, count);
    const uint64_t megabytes = q::TotalMemoryBytes() >> 20;
    // "%1 bits" in the user's language, in Windows-1252.
    auto with = [](const char* source, const std::string& number) {
        std::string t = q::Utf8ToCp1252(q::translate("Dialogs", source));
        if (size_t at = t.find("%1"); at != std::string::npos) t.replace(at, 2, number);
        return t;
    };
    return {
        {101, "Screen width:", std::to_string(screenWide)},
        {112, "Screen height:", std::to_string(screenDeep)},
        {102, "Screen depth:", with(QT_TRANSLATE_NOOP("Dialogs", "%1 bits"), std::to_string(screenDepth))},
        {103, "Network present:", q::NetworkPresent() ? "Yes" : "No"},
        {104, "Slow machine:", q::SlowMachine() ? "Yes" : "No"},
        {110, "", colours},
        {105, "System version:", q::Utf8ToCp1252(q::SystemVersionText())},
        {106, "Machine owner:", q::Utf8ToCp1252(q::RegisteredOwner())},
        {107, "Organization:", q::Utf8ToCp1252(q::RegisteredOrganisation())},
        {111, "System memory:", with(QT_TRANSLATE_NOOP("Dialogs", "%1 megabytes"), Grouped(megabytes))},
    };
}

using q::Q;

QSize DevicePixelSize(QSize logical, double devicePixelRatio) {
    return QSize(int(logical.width() * devicePixelRatio + 0.5), int(logical.height() * devicePixelRatio + 0.5));
}

SysInfoBox::SysInfoBox(QWidget* owner, const QPixmap& picture) : QDialog(owner) {
    setObjectName("SysInfoBox");
    setWindowTitle("System Information");
    DialogColours(this);
    QScreen* screen = QGuiApplication::primaryScreen();
    // The screen as the hardware has it, not as scaled for the desktop's font DPI.
    const QSize size = screen ? DevicePixelSize(screen->size(), screen->devicePixelRatio()) : QSize();
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setColumnStretch(1, 1);
    int row = 0;
    for (const SysInfoField& f : SysInfoFields(size.width(), size.height(), ScreenDepth)) {
        auto* value = new QLabel(Q(f.value), this);
        value->setObjectName(QString("id%1").arg(f.id));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Long values (the system version, an owner's full name) wrap instead of being cut.
        value->setWordWrap(true);
        if (f.label.empty()) {
            grid->addWidget(value, row++, 0, 1, 2);
        } else {
            grid->addWidget(new QLabel(Q(f.label), this), row, 0);
            grid->addWidget(value, row++, 1);
        }
    }
    auto* art = new QPushButton(this);
    art->setObjectName("id1092");
    art->setFlat(true);
    art->setFocusPolicy(Qt::NoFocus);
    art->setIcon(picture);
    art->setIconSize(QSize(96, 96));
    art->setFixedSize(104, 104);
    auto* ok = new OwnerButton("OK", this);
    ok->setObjectName("id1");
    ok->setDefault(true);
    auto* help = new OwnerButton("Help", this);
    help->setObjectName("id9");
    for (QPushButton* b : {static_cast<QPushButton*>(ok), static_cast<QPushButton*>(help)}) b->setFixedWidth(90);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, "SYSINFO"); });
    auto* side = new QVBoxLayout;
    side->addWidget(art);
    side->addStretch();
    side->addWidget(ok);
    side->addWidget(help);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(side);
    setMinimumWidth(560);
    ok->setFocus();
}

void ShowSystemInfo(QWidget* owner, const QPixmap& picture) {
    SysInfoBox box(owner, picture);
    box.adjustSize();
    CentreOnScreen(&box);
    box.exec();
}
