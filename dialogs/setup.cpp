#include "dialogs/setup.h"

#include <QCheckBox>
#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTimeEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "config/settings.h"
#include "config/strings.h"
#include "dialogs/help.h"
#include "dialogs/messages.h"
#include "dialogs/placebox.h"
#include "dialogs/qtext.h"

using q::Q;

SetupSheet::SetupSheet(QWidget* owner, SetupActions actions)
    : QDialog(owner), actions_(std::move(actions)), place_(Config().Place) {
    setObjectName("Setup");
    setWindowTitle("Setup");
    DialogColours(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SetupTabs");
    for (const SetupPage& page : SetupPages()) {
        auto* w = new QWidget(tabs_);
        w->setObjectName(page.name);
        auto* grid = new QGridLayout(w);
        grid->setContentsMargins(12, 12, 12, 12);
        grid->setHorizontalSpacing(18);
        int checks = 0;
        int boxes = 0;
        bool hasButtons = false;
        for (const SetupControl& c : page.controls) {
            boxes += c.kind == SetupControlKind::Check;
            hasButtons = hasButtons || c.kind == SetupControlKind::Button;
        }
        // A page of boxes alone fills two columns, down the first then the second; on a
        // page with buttons the boxes make one column and a button sits beside the box
        // it belongs to ("Select..." beside "Random theme on startup").
        const int rows = hasButtons ? boxes : (boxes + 1) / 2;
        int row = 0;
        for (const SetupControl& c : page.controls) {
            const QString name = QString("id%1").arg(c.id);
            switch (c.kind) {
            case SetupControlKind::Check: {
                auto* box = new QCheckBox(Q(c.caption), w);
                box->setObjectName(name);
                row = checks % rows;
                grid->addWidget(box, row, checks / rows);
                ++checks;
                checks_[c.id] = box;
                connect(box, &QCheckBox::clicked, this, [this, id = c.id] { controlCommand(id); });
                break;
            }
            case SetupControlKind::TrackBar: {
                auto* label = new QLabel(Q(c.caption), w);
                auto* slider = new QSlider(Qt::Horizontal, w);
                slider->setObjectName(name);
                slider->setTickPosition(QSlider::TicksBelow);
                label->setBuddy(slider);
                grid->addWidget(label, rows + 1, 0, 1, 2);
                grid->addWidget(slider, rows + 2, 0, 1, 2);
                row = rows + 2;
                tracks_[c.id] = slider;
                break;
            }
            case SetupControlKind::Number:
            case SetupControlKind::TimeOfDay: {
                // Below the boxes, a label and its field on each row.
                auto* label = new QLabel(Q(c.caption), w);
                QWidget* field;
                if (c.kind == SetupControlKind::Number) {
                    auto* spin = new QSpinBox(w);
                    numbers_[c.id] = spin;
                    field = spin;
                } else {
                    auto* time = new QTimeEdit(w);
                    time->setDisplayFormat(Config().Clock24Hour ? "HH:mm" : "h:mm AP");
                    times_[c.id] = time;
                    field = time;
                }
                field->setObjectName(name);
                label->setBuddy(field);
                row = std::max(row, rows) + 1;
                grid->addWidget(label, row, 0);
                grid->addWidget(field, row, 1, Qt::AlignLeft);
                break;
            }
            case SetupControlKind::Button: {
                auto* b = new OwnerButton(Q(c.caption), w);
                b->setObjectName(name);
                b->setMinimumWidth(140);
                // Beside the box before it, or on a row of its own after the track bar.
                if (row >= rows) ++row;
                grid->addWidget(b, row, 1, Qt::AlignLeft);
                connect(b, &QPushButton::clicked, this, [this, id = c.id] { controlCommand(id); });
                break;
            }
            }
        }
        if (QString(page.name) == "SetupPropertyTwo" && !QSystemTrayIcon::isSystemTrayAvailable()) {
            // The box stays, for a desktop that gets a tray later; the window never hides then.
            auto* note = new QLabel(tr("This desktop has no system tray."), w);
            note->setObjectName("id144");
            note->setWordWrap(true);
            grid->addWidget(note, grid->rowCount(), 0, 1, 2);
        }
        grid->setRowMinimumHeight(rows, 8);
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(grid->rowCount(), 1);
        tabs_->addTab(w, Q(page.title));
    }
    auto* ok = new OwnerButton("OK", this);
    ok->setObjectName("id1");
    ok->setDefault(true);
    auto* cancel = new OwnerButton("Cancel", this);
    cancel->setObjectName("id2");
    for (QPushButton* b : {static_cast<QPushButton*>(ok), static_cast<QPushButton*>(cancel)}) b->setMinimumWidth(90);
    connect(ok, &QPushButton::clicked, this, &SetupSheet::accept);
    connect(cancel, &QPushButton::clicked, this, &SetupSheet::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(row);
    FillPage(Config(), *this);
    tabs_->setCurrentIndex(0);
    ok->setFocus();
}

bool SetupSheet::has(int id) const {
    return checks_.count(id) || tracks_.count(id) || numbers_.count(id) || times_.count(id);
}

void SetupSheet::setNumber(int id, int minimum, int maximum, int value) {
    if (auto it = numbers_.find(id); it != numbers_.end()) {
        it->second->setRange(minimum, maximum);
        it->second->setValue(value);
    } else if (auto t = times_.find(id); t != times_.end()) {
        t->second->setTime(QTime(value / 60, value % 60));
    }
}

int SetupSheet::number(int id) const {
    if (auto it = numbers_.find(id); it != numbers_.end()) return it->second->value();
    if (auto t = times_.find(id); t != times_.end()) return t->second->time().hour() * 60 + t->second->time().minute();
    return 0;
}

void SetupSheet::clearUserData(int id) {
    if (auto it = checks_.find(id); it != checks_.end()) it->second->setProperty("userData", QVariant());
    if (auto it = tracks_.find(id); it != tracks_.end()) it->second->setProperty("userData", QVariant());
}

void SetupSheet::setChecked(int id, bool on) { checks_.at(id)->setChecked(on); }

bool SetupSheet::checked(int id) const { return checks_.at(id)->isChecked(); }

void SetupSheet::setTrackBar(int id, int minimum, int maximum, int tick, int position) {
    QSlider* s = tracks_.at(id);
    s->setRange(minimum, maximum);
    s->setTickInterval(tick);
    s->setSingleStep(1);
    s->setPageStep(tick);
    s->setValue(position);
}

int SetupSheet::trackPosition(int id) const { return tracks_.at(id)->value(); }

void SetupSheet::controlCommand(int id) {
    if (IsRestartControl(id)) restart_ = true;
    if (id == kSetupSelectRandomThemes && actions_.selectRandomThemes) actions_.selectRandomThemes(this);
    if (id == kSetupSelectYearFile && actions_.selectYearFile && actions_.selectYearFile(this)) restart_ = true;
    if (id == kSetupSelectPlace) {
        if (auto p = ChoosePlace(this, place_)) place_ = *p;
    }
}

void SetupSheet::accept() {
    ReadPage(Config(), *this);
    Config().Place = place_;
    QDialog::accept();
}

void SetupSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        OpenHelpTopic(this, "SETUP");
        return;
    }
    QDialog::keyPressEvent(event);
}

bool RunSetup(QWidget* owner, const SetupActions& actions) {
    SetupSheet sheet(owner, actions);
    sheet.adjustSize();
    CentreOnScreen(&sheet);
    const bool ok = sheet.exec() == QDialog::Accepted;
    if (sheet.restartNeeded()) ShowMessage(owner, LoadText(kTextRestartNeeded));
    return ok;
}
