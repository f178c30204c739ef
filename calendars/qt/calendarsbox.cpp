#include "calendars/qt/calendarsbox.h"

#include "config/translate.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "calendars/fetch.h"
#include "calendars/model.h"
#include "calendars/secrets.h"
#include "config/settings.h"

namespace q::calqt {

namespace {

QString U(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Runs `work` in a thread of its own while the caller's window stays responsive.
template <class F>
void RunAside(F work) {
    QEventLoop loop;
    QThread* t = QThread::create(std::move(work));
    QObject::connect(t, &QThread::finished, &loop, &QEventLoop::quit);
    t->start();
    loop.exec();
    t->wait();
    delete t;
}

struct Result {
    std::string id;
    cal::FetchOutcome outcome;
};

}  // namespace

// ---- fetching -------------------------------------------------------------------------

Refresher& Refresher::instance() {
    static Refresher* r = new Refresher();
    return *r;
}

Refresher::Refresher() {
    timer_.setObjectName("CalendarRefreshTimer");
    connect(&timer_, &QTimer::timeout, this, [this] { refresh({}, false); });
}

void Refresher::start(bool fetch, bool interactive) {
    interactive_ = interactive;
    cal::Calendars().load();
    cal::RegisterEventsSection();
    if (!fetch) return;
    const int minutes = Config().CalendarRefreshMinutes;
    if (minutes > 0) timer_.start(std::clamp(minutes, 1, 24 * 60) * 60 * 1000);
    // The first fetch follows the window's first paint: loading the network libraries
    // on the worker would hold the dynamic loader while the start loads Qt's plugins.
    QTimer::singleShot(kFirstFetchDelayMs, this, [this] { refresh({}, false); });
}

void Refresher::refresh(std::vector<std::string> ids, bool manual) {
    if (busy_) {
        again_ = true;
        for (auto& id : ids) pending_.push_back(id);
        return;
    }
    std::vector<cal::Subscription> jobs;
    for (const cal::Subscription& s : cal::Calendars().subscriptions()) {
        if (!ids.empty() && std::find(ids.begin(), ids.end(), s.id) == ids.end()) continue;
        // A refused password is not tried again on a timer, only on request.
        if (!manual && cal::LoadFetchState(s.id).passwordRefused) continue;
        jobs.push_back(s);
    }
    if (jobs.empty()) return;
    busy_ = true;
    emit changed();
    auto results = std::make_shared<std::vector<Result>>();
    QThread* t = QThread::create([jobs, results] {
        for (const cal::Subscription& s : jobs) {
            Result r {s.id, {}};
            std::string password;
            if (!s.user.empty()) {
                auto p = cal::FindPassword(s.url, s.user);
                if (!p) {
                    r.outcome.error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "No password was given"), {});
                    r.outcome.passwordRefused = true;
                    cal::FetchState st = cal::LoadFetchState(s.id);
                    st.lastError = r.outcome.error;
                    cal::SaveFetchState(s.id, st);
                    results->push_back(r);
                    continue;
                }
                password = *p;
            }
            r.outcome = cal::FetchSubscription(s, password);
            // Parsed here, so the user-interface thread only swaps the copy in.
            if (r.outcome.changed) cal::Calendars().reloadFromCache(s);
            results->push_back(std::move(r));
        }
    });
    connect(t, &QThread::finished, this, [this, t, results] {
        t->deleteLater();
        needPassword_.clear();
        needConsent_.clear();
        for (const Result& r : *results) {
            if (r.outcome.needsPlainHttpConsent) needConsent_.push_back(r.id);
            else if (r.outcome.passwordRefused) needPassword_.push_back(r.id);
        }
        finished();
    });
    t->start();
}

void Refresher::finished() {
    busy_ = false;
    emit changed();
    if (interactive_) askMissing();
    if (again_) {
        again_ = false;
        auto ids = std::move(pending_);
        pending_.clear();
        refresh(ids, true);
    }
}

void Refresher::askMissing() {
    std::vector<std::string> retry;
    auto list = cal::Calendars().subscriptions();
    bool listChanged = false;
    for (cal::Subscription& s : list) {
        const bool consent = std::count(needConsent_.begin(), needConsent_.end(), s.id) > 0;
        const bool password = std::count(needPassword_.begin(), needPassword_.end(), s.id) > 0;
        if ((!consent && !password) || !asked_.insert(s.id).second) continue;
        QWidget* owner = QApplication::activeWindow();
        if (consent) {
            const auto answer = QMessageBox::question(
                owner, tr("Calendars"),
                tr("The calendar \"%1\" is at an http:// address: its password would travel unencrypted and could "
                   "be read on the way. Send it anyway?")
                    .arg(U(s.name)));
            if (answer != QMessageBox::Yes) continue;
            s.plainHttpAllowed = true;
            listChanged = true;
        }
        std::string p;
        if (password || !cal::FindPassword(s.url, s.user)) {
            if (!AskPassword(owner, s, p)) continue;
            cal::KeepPassword(s.url, s.user, p, "Quellary calendar " + s.name);
        }
        retry.push_back(s.id);
    }
    if (listChanged) {
        cal::SaveSubscriptions(cal::SubscriptionsFilePath(), list);
        cal::Calendars().setSubscriptions(list);
    }
    if (!retry.empty()) refresh(retry, true);
}

bool AskPassword(QWidget* owner, const cal::Subscription& s, std::string& password) {
    bool ok = false;
    const QString p = QInputDialog::getText(owner, QCoreApplication::translate("Calendars", "Calendar password"),
                                            QCoreApplication::translate("Calendars", "Password of %1 for \"%2\":")
                                                .arg(U(s.user), U(s.name)),
                                            QLineEdit::Password, QString(), &ok);
    if (!ok) return false;
    password = S(p);
    return true;
}

// ---- the dialogs ----------------------------------------------------------------------

CalendarsBox::CalendarsBox(QWidget* owner) : QDialog(owner) {
    setObjectName("CalendarsBox");
    setWindowTitle(tr("Calendars"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(tr("&Subscriptions (read only):"), this);
    caption->setObjectName("id100");
    layout->addWidget(caption);
    list_ = new QTreeWidget(this);
    list_->setObjectName("id101");
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({tr("Name"), tr("Kind"), tr("Colour"), tr("Last fetched"), tr("Last error")});
    list_->setMinimumSize(640, 180);
    caption->setBuddy(list_);
    layout->addWidget(list_);
    status_ = new QLabel(this);
    status_->setObjectName("id105");
    layout->addWidget(status_);
    auto* buttons = new QHBoxLayout();
    auto* addButton = new QPushButton(tr("&Add..."), this);
    addButton->setObjectName("id102");
    remove_ = new QPushButton(tr("&Remove"), this);
    remove_->setObjectName("id103");
    refresh_ = new QPushButton(tr("Refresh &now"), this);
    refresh_->setObjectName("id104");
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName("id1");
    buttons->addWidget(addButton);
    buttons->addWidget(remove_);
    buttons->addWidget(refresh_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(addButton, &QPushButton::clicked, this, &CalendarsBox::add);
    connect(remove_, &QPushButton::clicked, this, &CalendarsBox::removeSelected);
    connect(refresh_, &QPushButton::clicked, this, &CalendarsBox::refreshNow);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { remove_->setEnabled(!list_->selectedItems().isEmpty()); });
    connect(&Refresher::instance(), &Refresher::changed, this, &CalendarsBox::fill);
    fill();
}

void CalendarsBox::fill() {
    const int row = list_->currentIndex().row();
    list_->clear();
    for (const cal::Subscription& s : cal::Calendars().subscriptions()) {
        const cal::FetchState st = cal::LoadFetchState(s.id);
        QPixmap swatch(12, 12);
        swatch.fill(QColor(int((s.colour >> 16) & 0xFF), int((s.colour >> 8) & 0xFF), int(s.colour & 0xFF)));
        auto* item = new QTreeWidgetItem(list_, {U(s.name), tr(cal::KindTitle(s.kind)),
                                                 QString("#%1").arg(s.colour & 0xFFFFFF, 6, 16, QChar('0')).toUpper(),
                                                 st.lastSuccess ? U(cal::WhenText(st.lastSuccess)) : tr("never"),
                                                 U(st.lastError)});
        item->setIcon(2, QIcon(swatch));
        item->setToolTip(0, U(s.url));
        item->setData(0, Qt::UserRole, U(s.id));
    }
    for (int c = 0; c < 4; ++c) list_->resizeColumnToContents(c);
    if (row >= 0 && row < list_->topLevelItemCount()) list_->setCurrentItem(list_->topLevelItem(row));
    remove_->setEnabled(!list_->selectedItems().isEmpty());
    refresh_->setEnabled(list_->topLevelItemCount() > 0);
    status_->setText(Refresher::instance().busy() ? tr("Fetching...") : QString());
}

bool CalendarsBox::addAddress(const std::string& address, const std::string& user, const std::string& password,
                              std::string& error) {
    cal::Subscription probe;
    probe.url = cal::NormaliseAddress(address);
    probe.user = user;
    if (cal::NeedsPlainHttpConsent(probe)) {
        const auto answer = QMessageBox::question(
            this, tr("Calendars"),
            tr("%1 is not encrypted: the password would travel in the clear and could be read on the way. Send it anyway?")
                .arg(U(probe.url)));
        if (answer != QMessageBox::Yes) {
            error = S(tr("The calendar was not added"));
            return false;
        }
        probe.plainHttpAllowed = true;
    }
    status_->setText(tr("Looking for calendars..."));
    setEnabled(false);
    cal::Discovery d;
    RunAside([&] { d = cal::Discover(address, user, password); });
    setEnabled(true);
    status_->setText(QString());
    if (!d.error.empty()) {
        error = d.error;
        return false;
    }
    std::vector<cal::FoundCalendar> chosen = d.calendars;
    if (chosen.size() > 1 && isVisible()) {
        // The server has several: the user picks.
        QDialog pick(this);
        pick.setObjectName("ChooseCalendarsBox");
        pick.setWindowTitle(tr("Choose calendars"));
        auto* l = new QVBoxLayout(&pick);
        auto* label = new QLabel(tr("&Calendars on the server:"), &pick);
        auto* items = new QListWidget(&pick);
        items->setObjectName("id301");
        label->setBuddy(items);
        for (const auto& f : chosen) {
            auto* it = new QListWidgetItem(U(f.name), items);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(Qt::Checked);
            it->setToolTip(U(f.url));
        }
        auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &pick);
        box->button(QDialogButtonBox::Ok)->setObjectName("id1");
        box->button(QDialogButtonBox::Cancel)->setObjectName("id2");
        connect(box, &QDialogButtonBox::accepted, &pick, &QDialog::accept);
        connect(box, &QDialogButtonBox::rejected, &pick, &QDialog::reject);
        l->addWidget(label);
        l->addWidget(items);
        l->addWidget(box);
        if (pick.exec() != QDialog::Accepted) return true;
        std::vector<cal::FoundCalendar> kept;
        for (int i = 0; i < items->count(); ++i)
            if (items->item(i)->checkState() == Qt::Checked) kept.push_back(chosen[size_t(i)]);
        chosen = kept;
    }
    auto list = cal::Calendars().subscriptions();
    std::vector<std::string> added;
    bool memoryOnly = false;
    for (const auto& f : chosen) {
        cal::Subscription s;
        s.id = cal::NewSubscriptionId(list);
        s.kind = d.kind;
        s.url = f.url;
        s.user = user;
        s.name = f.name;
        s.colour = f.hasColour ? f.colour : cal::DefaultColour(list.size());
        s.plainHttpAllowed = probe.plainHttpAllowed;
        if (!user.empty())
            memoryOnly = cal::KeepPassword(s.url, s.user, password, "Quellary calendar " + s.name) ==
                             cal::SecretStore::MemoryOnly || memoryOnly;
        list.push_back(s);
        added.push_back(s.id);
    }
    if (!cal::SaveSubscriptions(cal::SubscriptionsFilePath(), list)) {
        error = "Cannot save the list of calendars";
        return false;
    }
    cal::Calendars().setSubscriptions(list);
    fill();
    if (memoryOnly)
        status_->setText(tr("No Secret Service runs: the password is kept until the program ends and asked at the next start."));
    Refresher::instance().refresh(added, true);
    return true;
}

void CalendarsBox::add() {
    AddCalendarBox box(this);
    if (box.exec() != QDialog::Accepted) return;
    std::string error;
    if (!addAddress(box.address(), box.user(), box.password(), error))
        QMessageBox::warning(this, tr("Calendars"), U(error));
}

void CalendarsBox::removeSelected() {
    QTreeWidgetItem* item = list_->currentItem();
    if (!item) return;
    const std::string id = S(item->data(0, Qt::UserRole).toString());
    auto list = cal::Calendars().subscriptions();
    auto it = std::find_if(list.begin(), list.end(), [&](const cal::Subscription& s) { return s.id == id; });
    if (it == list.end()) return;
    const cal::Subscription gone = *it;
    list.erase(it);
    if (!cal::SaveSubscriptions(cal::SubscriptionsFilePath(), list)) {
        QMessageBox::warning(this, tr("Calendars"), tr("Cannot save the list of calendars"));
        return;
    }
    cal::RemoveCache(gone.id);
    if (!gone.user.empty()) cal::ForgetPassword(gone.url, gone.user);
    cal::Calendars().setSubscriptions(list);
    fill();
    emit Refresher::instance().changed();
}

void CalendarsBox::refreshNow() {
    QTreeWidgetItem* item = list_->currentItem();
    std::vector<std::string> ids;
    if (item) ids.push_back(S(item->data(0, Qt::UserRole).toString()));
    // A refused password is asked for again before the next try.
    for (const cal::Subscription& s : cal::Calendars().subscriptions()) {
        if ((!ids.empty() && s.id != ids.front()) || s.user.empty() || !cal::LoadFetchState(s.id).passwordRefused) continue;
        std::string p;
        if (!AskPassword(this, s, p)) continue;
        cal::KeepPassword(s.url, s.user, p, "Quellary calendar " + s.name);
    }
    Refresher::instance().refresh(ids, true);
    fill();
}

AddCalendarBox::AddCalendarBox(QWidget* owner) : QDialog(owner) {
    setObjectName("AddCalendarBox");
    setWindowTitle(tr("Add a calendar"));
    auto* form = new QFormLayout(this);
    address_ = new QLineEdit(this);
    address_->setObjectName("id201");
    address_->setPlaceholderText(tr("https://calendar.example.org/, webcal://... or a file"));
    address_->setMinimumWidth(420);
    auto* addressLabel = new QLabel(tr("&Address:"), this);
    addressLabel->setBuddy(address_);
    form->addRow(addressLabel, address_);
    auto* files = new QHBoxLayout();
    auto* file = new QPushButton(tr("Choose &file..."), this);
    file->setObjectName("id202");
    auto* folder = new QPushButton(tr("Choose f&older..."), this);
    folder->setObjectName("id203");
    files->addWidget(file);
    files->addWidget(folder);
    files->addStretch(1);
    form->addRow(QString(), files);
    user_ = new QLineEdit(this);
    user_->setObjectName("id204");
    auto* userLabel = new QLabel(tr("&User name:"), this);
    userLabel->setBuddy(user_);
    form->addRow(userLabel, user_);
    password_ = new QLineEdit(this);
    password_->setObjectName("id205");
    password_->setEchoMode(QLineEdit::Password);
    auto* passwordLabel = new QLabel(tr("&Password:"), this);
    passwordLabel->setBuddy(password_);
    form->addRow(passwordLabel, password_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->button(QDialogButtonBox::Ok)->setObjectName("id1");
    box->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
    box->button(QDialogButtonBox::Cancel)->setObjectName("id2");
    box->button(QDialogButtonBox::Cancel)->setText(tr("&Cancel"));
    form->addRow(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(file, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, tr("Calendar file"), QString(), tr("iCalendar files (*.ics *.ICS)"));
        if (!f.isEmpty()) address_->setText(f);
    });
    connect(folder, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getExistingDirectory(this, tr("Folder of calendar files"));
        if (!f.isEmpty()) address_->setText(f);
    });
}

std::string AddCalendarBox::address() const { return S(address_->text()); }
std::string AddCalendarBox::user() const { return S(user_->text()); }
std::string AddCalendarBox::password() const { return S(password_->text()); }

int CalendarsDialog(QWidget* owner) {
    CalendarsBox box(owner);
    box.exec();
    return 1;
}

}  // namespace q::calqt
