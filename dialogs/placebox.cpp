#include "dialogs/placebox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/messages.h"
#include "sky/place.h"

PlaceBox::PlaceBox(QWidget* owner, const std::string& setting) : QDialog(owner), setting_(setting) {
    setObjectName("PlaceBox");
    setWindowTitle(tr("Place"));
    DialogColours(this);
    std::string problem;
    const auto fromClock = sky::ResolvePlace("", problem);
    fromZone_ = new QRadioButton(
        fromClock ? tr("From the &time zone: %1").arg(QString::fromStdString(fromClock->name))
                  : tr("From the &time zone (none found)"),
        this);
    fromZone_->setObjectName("id201");
    fromTable_ = new QRadioButton(tr("&City of the time-zone table:"), this);
    fromTable_->setObjectName("id202");
    zones_ = new QComboBox(this);
    zones_->setObjectName("id203");
    std::vector<sky::ZonePlace> table = sky::ReadZoneTable(sky::ZoneInfoFolder());
    std::sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.zone < b.zone; });
    for (const auto& z : table) zones_->addItem(QString::fromStdString(z.zone));
    typed_ = new QRadioButton(tr("&Latitude and longitude:"), this);
    typed_->setObjectName("id204");
    latitude_ = new QLineEdit(this);
    latitude_->setObjectName("id205");
    latitude_->setPlaceholderText(tr("52.52 (north positive)"));
    longitude_ = new QLineEdit(this);
    longitude_->setObjectName("id206");
    longitude_->setPlaceholderText(tr("13.40 (east positive)"));
    problem_ = new QLabel(this);
    problem_->setObjectName("id207");
    problem_->setWordWrap(true);
    if (!fromClock) problem_->setText(QString::fromStdString(problem));

    // Show the current setting.
    const QString current = QString::fromStdString(setting);
    const int index = current.isEmpty() ? -1 : zones_->findText(current, Qt::MatchFixedString);
    if (current.isEmpty()) {
        fromZone_->setChecked(true);
    } else if (index >= 0) {
        fromTable_->setChecked(true);
        zones_->setCurrentIndex(index);
    } else {
        typed_->setChecked(true);
        const int comma = current.indexOf(',');
        latitude_->setText(current.left(comma).trimmed());
        if (comma >= 0) longitude_->setText(current.mid(comma + 1).trimmed());
    }
    // Otherwise the list starts at the time zone's own city.
    if (index < 0 && fromClock) zones_->setCurrentIndex(zones_->findText(QString::fromStdString(fromClock->zone)));

    auto* grid = new QGridLayout;
    grid->addWidget(fromZone_, 0, 0, 1, 3);
    grid->addWidget(fromTable_, 1, 0);
    grid->addWidget(zones_, 1, 1, 1, 2);
    grid->addWidget(typed_, 2, 0);
    grid->addWidget(latitude_, 2, 1);
    grid->addWidget(longitude_, 2, 2);
    grid->addWidget(problem_, 3, 0, 1, 3);
    auto* ok = new OwnerButton(tr("OK"), this);
    ok->setObjectName("id1");
    ok->setDefault(true);
    auto* cancel = new OwnerButton(tr("Cancel"), this);
    cancel->setObjectName("id2");
    connect(ok, &QPushButton::clicked, this, &PlaceBox::accept);
    connect(cancel, &QPushButton::clicked, this, &PlaceBox::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(row);
    for (QRadioButton* r : {fromZone_, fromTable_, typed_}) connect(r, &QRadioButton::toggled, this, &PlaceBox::updateEnabled);
    updateEnabled();
}

void PlaceBox::updateEnabled() {
    zones_->setEnabled(fromTable_->isChecked());
    latitude_->setEnabled(typed_->isChecked());
    longitude_->setEnabled(typed_->isChecked());
}

void PlaceBox::accept() {
    if (fromZone_->isChecked()) {
        setting_.clear();
    } else if (fromTable_->isChecked()) {
        if (zones_->currentIndex() < 0) {
            problem_->setText(tr("Choose a city of the list."));
            return;
        }
        setting_ = zones_->currentText().toStdString();
    } else {
        std::string problem;
        auto s = sky::PlaceSettingOf(latitude_->text().toStdString(), longitude_->text().toStdString(), problem);
        if (!s) {
            QString why = QString::fromStdString(problem);
            if (!why.isEmpty()) why[0] = why[0].toUpper();
            problem_->setText(why);
            latitude_->setFocus();
            return;
        }
        setting_ = *s;
    }
    QDialog::accept();
}

std::optional<std::string> ChoosePlace(QWidget* owner, const std::string& setting) {
    PlaceBox box(owner, setting);
    box.adjustSize();
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.setting();
}
