#include "daydata/qt/searchbox.h"

#include <algorithm>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include "config/paths.h"
#include "config/settings.h"
#include "daydata/calendar.h"
#include "daydata/dayentry.h"
#include "daydata/dialog_models.h"
#include "daydata/search.h"
#include "dialogs/messages.h"
#include "dialogs/qtext.h"

namespace q::dayqt {

namespace {

constexpr int kLineRole = Qt::UserRole;       // the result line as stored (Windows-1252)
constexpr int kMatchRole = Qt::UserRole + 1;  // the line of the text that matched (Windows-1252)
constexpr int kTitleIndent = 80;

// The title starts 80 pixels in, or after the longest date where the font is wider.
int TitleIndent(const QFontMetrics& m) {
    return std::max(kTitleIndent, m.horizontalAdvance("September 30") + 8);
}

}  // namespace

QString ResultText(const QModelIndex& index) {
    const QByteArray line = index.data(kLineRole).toByteArray();
    const QByteArray match = index.data(kMatchRole).toByteArray();
    int day = 0;
    std::string title;
    if (!ParseSearchResult(std::string_view(line.constData(), size_t(line.size())), day, title)) return {};
    const std::string matching(match.constData(), size_t(match.size()));
    // The matching line after the first one, where the word is not in the first line itself.
    if (matching.empty() || matching == title) return Q(title);
    return Q(title) + QString::fromUtf8(" \u2014 ") + Q(matching);
}

namespace {

// Date at the left, the entry's first line (and the line that matched) from 80 pixels,
// in the palette's highlight colours when selected.
class ResultDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QRect r = option.rect;
        p->save();
        p->fillRect(r, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        int day = 0;
        std::string title;
        const QByteArray line = index.data(kLineRole).toByteArray();
        if (ParseSearchResult(std::string_view(line.constData(), size_t(line.size())), day, title)) {
            p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
            p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Q(DayIndexToDate(day)));
            const QRect text = r.adjusted(TitleIndent(option.fontMetrics), 0, 0, 0);
            const QString elided = option.fontMetrics.elidedText(ResultText(index), Qt::ElideRight, text.width());
            p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, elided);
        } else {
            // The note that nothing matched.
            p->setPen(option.palette.color(QPalette::Disabled, QPalette::Text));
            p->drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        index.data(Qt::DisplayRole).toString());
        }
        p->restore();
    }
    // As wide as the list, whatever the title: a long one ends in an ellipsis.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(1, QStyledItemDelegate::sizeHint(option, index).height());
    }
};

}  // namespace

SearchBox::SearchBox(QWidget* owner, BrowseHost& host, std::string yearPath)
    : QDialog(owner), host_(host), yearPath_(std::move(yearPath)) {
    setObjectName("SearchBox");
    setWindowTitle("Search");
    DialogColours(this);
    setFixedSize(420, 300);
    auto* label = new QLabel("Search for:", this);
    // The field follows the label, whatever width the desktop's font gives it.
    label->setGeometry(10, 12, std::max(70, label->sizeHint().width()), 20);
    const int fieldLeft = std::max(84, label->geometry().right() + 5);
    field_ = new QLineEdit(this);
    field_->setObjectName("id101");
    field_->setMaxLength(int(kSearchFieldLimit) + 1);
    field_->setGeometry(fieldLeft, 10, 320 - fieldLeft, 24);
    go_ = MakeButton(this, "Go", 103, 330, 10);
    results_ = new QListWidget(this);
    results_->setObjectName("id102");
    results_->setGeometry(10, 44, 400, 212);
    CaptionAbove(results_, "Days found:");
    results_->setItemDelegate(new ResultDelegate(results_));
    results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    results_->setUniformItemSizes(true);
    auto* close = MakeButton(this, "Close", 1, 330, 266);

    connect(field_, &QLineEdit::textChanged, this, [this] { go_->setEnabled(!field_->text().isEmpty()); });
    connect(go_, &QPushButton::clicked, this, &SearchBox::go);
    connect(close, &QPushButton::clicked, this, &SearchBox::closeBox);
    connect(results_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { browse(results_->row(item)); });

    const Settings& s = Config();
    field_->setText(Q(s.SearchField.substr(0, kSearchFieldLimit)));
    go_->setEnabled(!field_->text().isEmpty());
    PlaceDialog(this, host_.window(), s.SearchPosValid != 0, s.SearchLeft, s.SearchTop);
    close->setFocus();
    // The last search again, once the box is up.
    if (!field_->text().isEmpty()) QTimer::singleShot(0, this, &SearchBox::go);
}

namespace {

// What a screen reader says of a result: the date and the lines the list shows.
void SpeakResult(QListWidget* list, QListWidgetItem* item) {
    int day = 0;
    std::string title;
    const QByteArray line = item->data(kLineRole).toByteArray();
    if (!ParseSearchResult(std::string_view(line.constData(), size_t(line.size())), day, title)) return;
    item->setData(Qt::AccessibleTextRole,
                  Q(DayIndexToDate(day)) + ", " + ResultText(list->model()->index(list->row(item), 0)));
}

}  // namespace

bool SearchBox::go() {
    if (field_->text().isEmpty()) return false;
    const std::string needle = Cp(field_->text()).substr(0, kSearchFieldLimit);
    results_->clear();
    const bool ok = SearchYearLines(yearPath_, needle, [this](const std::string& line, const std::string& matching) {
        auto* item = new QListWidgetItem(results_);
        item->setData(kLineRole, QByteArray(line.data(), qsizetype(line.size())));
        item->setData(kMatchRole, QByteArray(matching.data(), qsizetype(matching.size())));
        item->setText(Q(line));
        SpeakResult(results_, item);
    });
    if (!ok) ShowMessage(this, "There has been an error accessing the current Year file.");
    // The user's own days, which the desktop shows in place of the year's entries.
    SearchPersonalDays(PersonalPath(), needle, [this](const std::string& line, const std::string& matching) {
        auto* item = new QListWidgetItem(results_);
        item->setData(kLineRole, QByteArray(line.data(), qsizetype(line.size())));
        item->setData(kMatchRole, QByteArray(matching.data(), qsizetype(matching.size())));
        item->setText(Q(line));
        SpeakResult(results_, item);
    });
    // The calendars' events of the year shown, after the year's entries.
    SearchDayEvents(host_.dateTime().year, needle, [this](const std::string& line) {
        auto* item = new QListWidgetItem(results_);
        item->setData(kLineRole, QByteArray(line.data(), qsizetype(line.size())));
        item->setText(Q(line));
        SpeakResult(results_, item);
    });
    if (ok && results_->count() == 0) {
        auto* none = new QListWidgetItem(tr("No day contains \u201C%1\u201D").arg(Q(needle)), results_);
        none->setFlags(Qt::NoItemFlags);
    }
    return ok;
}

void SearchBox::browse(int row) {
    QListWidgetItem* item = results_->item(row);
    if (!item) return;
    const QByteArray line = item->data(kLineRole).toByteArray();
    int index = 0, month = -1, day = -1;
    std::string title;
    if (!ParseSearchResult(std::string_view(line.constData(), size_t(line.size())), index, title)) return;
    DayIndexToDate(index, &month, &day);
    if (month < 0) return;
    BrowseTo(host_.dateTime(), month + 1, day);
    host_.refreshDate();
}

void SearchBox::closeBox() {
    Settings& s = Config();
    s.SearchField = Cp(field_->text()).substr(0, kSearchFieldLimit);
    StorePlace(this, host_.window(), s.SearchLeft, s.SearchTop, s.SearchPosValid);
    done(1);
}

void SearchBox::keyPressEvent(QKeyEvent* event) {
    // Escape does not close the search; Enter in the field presses "Go".
    if (event->key() == Qt::Key_Escape) return;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && field_->hasFocus() && go_->isEnabled()) {
        go();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SearchBox::closeEvent(QCloseEvent* event) {
    // The window's close box is taken as "Close".
    event->ignore();
    closeBox();
}

int SearchDialog(BrowseHost& host) {
    return RunBrowsing(host, [&host] {
        SearchBox box(host.window(), host, DayLoadOptionsFromSettings(true).yearPath);
        return box.exec();
    });
}

}  // namespace q::dayqt
