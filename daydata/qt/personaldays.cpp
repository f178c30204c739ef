#include "daydata/qt/personaldays.h"

#include <QCoreApplication>

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <algorithm>

#include "config/paths.h"
#include "config/settings.h"
#include "config/strings.h"
#include "daydata/calendar.h"
#include "daydata/dayentry.h"
#include "daydata/dialog_models.h"
#include "daydata/yearfile.h"
#include "dialogs/help.h"
#include "dialogs/messages.h"
#include "dialogs/qtext.h"
#include "imaging/qt/dibdraw.h"
#include "imaging/qt/imageopen.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace q::dayqt {

namespace {

constexpr int kLineRole = Qt::UserRole;        // the entry's text as stored (Windows-1252)
constexpr int kThumbnailRole = Qt::UserRole + 1;  // its thumbnail, once made
constexpr int kListLineNameAt = 4, kListLineDateAt = 14;

PictureChooser& Chooser() {
    static PictureChooser chooser;
    return chooser;
}

std::string LineOf(const QListWidgetItem* item) {
    const QByteArray b = item->data(kLineRole).toByteArray();
    return std::string(b.constData(), size_t(b.size()));
}

void SetLine(QListWidgetItem* item, const std::string& line, const std::string& shown) {
    item->setData(kLineRole, QByteArray(line.data(), qsizetype(line.size())));
    item->setText(Q(shown));
}

// Where a sorted list box puts a new entry: before the first that sorts after it.
int SortedRow(const QListWidget* list, const std::string& line) {
    auto lower = [](std::string s) {
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string key = lower(line);
    for (int i = 0; i < list->count(); ++i)
        if (lower(LineOf(list->item(i))) > key) return i;
    return list->count();
}

std::string DateOfLine(const std::string& line) { return line.size() > kListLineDateAt ? line.substr(kListLineDateAt) : ""; }
std::string NameOfLine(const std::string& line) {
    return line.size() > kListLineNameAt ? line.substr(kListLineNameAt, 9) : "";
}

// The personal-day list: the date part of each line and the day's first line after the
// longest date, in the palette's highlight colours when selected.
class DayLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        p->save();
        p->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QByteArray line = index.data(kLineRole).toByteArray();
        const QString date = Q(DateOfLine(std::string(line.constData(), size_t(line.size()))));
        const QRect r = option.rect.adjusted(2, 0, -2, 0);
        const int indent = option.fontMetrics.horizontalAdvance("September 30") + 8;
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    option.fontMetrics.elidedText(date, Qt::ElideRight, std::min(r.width(), indent - 4)));
        const QRect text = r.adjusted(indent, 0, 0, 0);
        if (text.width() > 0)
            p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        option.fontMetrics.elidedText(index.data(kPersonalFirstLineRole).toString(), Qt::ElideRight,
                                                      text.width()));
        p->restore();
    }
};

// The first line of a personal day's text (its picture line left aside).
QString FirstLineOfDay(const std::string& folder, const std::string& listLine) {
    const std::string name = NameOfLine(listLine);
    PersonalDay day;
    const auto path = FindFileNoCase(folder, name);
    if (!IsPlainFileName(name) || !path || !ReadPersonalDayFile(*path, day)) return {};
    size_t end = 0;
    while (end < day.text.size() && day.text[end] != '\r' && day.text[end] != '\n') ++end;
    return Q(day.text.substr(0, std::min<size_t>(end, 260)));
}

}  // namespace

QImage GreyedPicture(const QImage& picture, QColor background) {
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb d = background.rgb();
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        const uint8_t pattern = (y % 2 == 0) ? 0x55 : 0xAA;
        for (int x = 0; x < out.width(); ++x) {
            if (!(pattern & (0x80 >> (x % 8)))) continue;  // white pattern: the picture itself
            const QRgb s = row[x];
            auto mix = [](int sc, int dc) { return (sc & 0x80) | (dc & 0x7F); };
            row[x] = qRgb(mix(qRed(s), qRed(d)), mix(qGreen(s), qGreen(d)), mix(qBlue(s), qBlue(d)));
        }
    }
    return out;
}

namespace {

// A picture list: the thumbnail centred in its 86-pixel row and framed in black.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(option.rect.width(), kThumbnailRowHeight);
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const bool enabled = option.state & QStyle::State_Enabled;
        const QColor back = option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
        p->save();
        p->setClipRect(option.rect);
        p->fillRect(option.rect, back);
        const QImage thumb = index.data(kThumbnailRole).value<QImage>();
        if (!thumb.isNull()) {
            const QRect r = option.rect;
            const int x = r.left() + std::max(0, (r.width() - thumb.width()) / 2);
            const int y = r.top() + std::max(0, (r.height() - thumb.height()) / 2);
            p->drawImage(x, y, enabled ? thumb : GreyedPicture(thumb, back));
            p->setPen(option.palette.color(QPalette::Text));
            p->drawRect(x - 1, y - 1, thumb.width() + 1, thumb.height() + 1);
        }
        p->restore();
    }
};

QListWidget* ThumbnailList(QWidget* parent, int id, QRect place) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString("id%1").arg(id));
    list->setGeometry(place);
    list->setItemDelegate(new ThumbnailDelegate(list));
    list->setUniformItemSizes(true);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    return list;
}

QImage ImageOf(DibHandle dib) {
    Block owned(dib);
    return owned ? DibToQImage(owned.get()) : QImage();
}

// The text field shows lines; the file keeps CR LF between them.
QString FieldText(const std::string& cp1252) { return Q(DropCrBeforeLf(cp1252)); }

std::string FileText(const QString& field) { return ToCrLfLineEnds(Cp(field)); }

}  // namespace

void SetPictureChooser(PictureChooser chooser) { Chooser() = std::move(chooser); }

// ---- thumbnails ------------------------------------------------------------------

ThumbnailLoader::ThumbnailLoader(QObject* parent) : QObject(parent) {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &ThumbnailLoader::step);
}

void ThumbnailLoader::add(QListWidgetItem* item, Make make) {
    queue_.emplace_back(item, std::move(make));
    if (!timer_.isActive()) timer_.start();
}

void ThumbnailLoader::forget(QListWidgetItem* item) {
    std::erase_if(queue_, [item](const auto& e) { return e.first == item; });
}

void ThumbnailLoader::makeOne() {
    auto [item, make] = std::move(queue_.front());
    queue_.pop_front();
    const QImage image = make();
    if (image.isNull()) emit failed(item);
    else item->setData(kThumbnailRole, image);
}

void ThumbnailLoader::step() {
    // A slice of about a frame, then the events again.
    QElapsedTimer clock;
    clock.start();
    while (!queue_.empty() && clock.elapsed() < 15) makeOne();
    if (queue_.empty()) timer_.stop();
}

void ThumbnailLoader::finish() {
    while (!queue_.empty()) makeOne();
    timer_.stop();
}

// ---- the new day's date ------------------------------------------------------------

AddPersonalDayBox::AddPersonalDayBox(QWidget* owner, const std::string& folder, const std::string& month, int day)
    : QDialog(owner) {
    setObjectName("AddPersonalDayBox");
    setWindowTitle("Add Personal Day");
    DialogColours(this);
    setFixedSize(330, 250);
    existing_ = new QListWidget(this);
    existing_->setObjectName("id101");
    existing_->hide();
    auto* monthLabel = new QLabel("Month:", this);
    monthLabel->setGeometry(10, 6, 120, 18);
    months_ = new QListWidget(this);
    months_->setObjectName("id102");
    months_->setGeometry(10, 24, 120, 150);
    auto* dayLabel = new QLabel("Days:", this);
    dayLabel->setGeometry(140, 6, 80, 18);
    days_ = new QListWidget(this);
    days_->setObjectName("id103");
    days_->setGeometry(140, 24, 80, 150);
    auto* note = new QLabel(
        "Dates missing from the Days list represent entries that already exist in your personal days list.", this);
    note->setWordWrap(true);
    note->setGeometry(10, 182, 310, 56);
    ok_ = MakeButton(this, "OK", 1, 236, 24);
    auto* cancel = MakeButton(this, "Cancel", 2, 236, 54);
    auto* help = MakeButton(this, "Help", 9, 236, 150);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &AddPersonalDayBox::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, "PERSONAL"); });

    for (const std::string& line : PersonalDayList(folder)) existing_->addItem(Q(NameOfLine(line)));
    for (const char* m : kMonthNames) months_->addItem(m);
    int start = 0;
    for (int m = 0; m < 12; ++m)
        if (!month.empty() && std::string_view(kMonthNames[m]).substr(0, month.size()) == month) {
            start = m;
            break;
        }
    months_->setCurrentRow(start);
    fillDays();
    // The date shown (today) when it has no personal day yet.
    const QList<QListWidgetItem*> free = days_->findItems(QString::number(day), Qt::MatchExactly);
    if (day > 0 && !free.isEmpty()) days_->setCurrentItem(free.front());
    connect(months_, &QListWidget::currentRowChanged, this, &AddPersonalDayBox::fillDays);
    connect(days_, &QListWidget::itemSelectionChanged, this,
            [this] { ok_->setEnabled(!days_->selectedItems().isEmpty()); });
    connect(days_, &QListWidget::itemDoubleClicked, this, &AddPersonalDayBox::ok);
    CentreOnScreen(this);
}

void AddPersonalDayBox::fillDays() {
    std::vector<std::string> names;
    for (int i = 0; i < existing_->count(); ++i) names.push_back(Cp(existing_->item(i)->text()));
    days_->clear();
    for (int d : FreePersonalDays(names, months_->currentRow())) days_->addItem(QString::number(d));
    if (days_->count() > 0) days_->setCurrentRow(0);
    ok_->setEnabled(!days_->selectedItems().isEmpty());
}

void AddPersonalDayBox::ok() {
    const int month = months_->currentRow();
    const QList<QListWidgetItem*> day = days_->selectedItems();
    if (month < 0 || day.isEmpty()) {
        ShowMessage(this, "Invalid selection");
        return;
    }
    chosen_ = PersonalFileName(month, day.front()->text().toInt());
    accept();
}

// ---- the editor ------------------------------------------------------------------------

EditPersonalDaysBox::EditPersonalDaysBox(QWidget* owner, const std::string& folder, const std::string& yearPath,
                                         const std::string& line)
    : QDialog(owner), folder_(folder), name_(NameOfLine(line)), year_(std::make_unique<YearFile>()),
      header_(std::make_unique<YearHeader>()), tempFolder_(ProductFolderPath()) {
    setObjectName("EditPersonalDaysBox");
    // "December 25" with the month in the user's language.
    QString date = Q(DateOfLine(line));
    const QString month = date.section(' ', 0, 0);
    date.replace(0, month.size(), QCoreApplication::translate("Dialogs", month.toUtf8().constData()));
    setWindowTitle(QCoreApplication::translate("Dialogs", "Edit Personal Day [ %1 ]").arg(date));
    DialogColours(this);
    setFixedSize(520, 330);
    loader_ = new ThumbnailLoader(this);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName("id101");
    text_->setGeometry(10, 10, 500, 100);
    CaptionAbove(text_, "Text:");
    auto* group = new QGroupBox("Picture", this);
    group->setGeometry(10, 118, 140, 70);
    internal_ = new QRadioButton("&Internal picture", group);
    internal_->setObjectName("id102");
    internal_->setGeometry(8, 20, 130, 20);
    yours_ = new QRadioButton("&Your picture", group);
    yours_->setObjectName("id103");
    yours_->setGeometry(8, 42, 130, 20);
    auto* internalLabel = new QLabel("Internal pictures:", this);
    // Each label may run over the gap to the next list: a desktop font of 10 points needs it.
    internalLabel->setGeometry(160, 118, 118, 18);
    internalList_ = ThumbnailList(this, 104, QRect(160, 136, 110, 184));
    auto* yourLabel = new QLabel("Your pictures:", this);
    yourLabel->setGeometry(280, 118, 118, 18);
    yourList_ = ThumbnailList(this, 105, QRect(280, 136, 110, 184));
    fileName_ = new QLabel(Q(name_), this);
    fileName_->setObjectName("id106");
    fileName_->hide();
    auto* doneButton = MakeButton(this, "Done", 1, 410, 136, 100);
    auto* help = MakeButton(this, "Help", 9, 410, 166, 100);
    add_ = MakeButton(this, "Add...", 108, 410, 226, 100);
    delete_ = MakeButton(this, "Delete", 107, 410, 256, 100);
    doneButton->setDefault(true);
    connect(doneButton, &QPushButton::clicked, this, &EditPersonalDaysBox::save);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, "PERSONAL"); });
    connect(add_, &QPushButton::clicked, this, &EditPersonalDaysBox::addPictures);
    connect(delete_, &QPushButton::clicked, this, &EditPersonalDaysBox::deletePicture);
    connect(internal_, &QRadioButton::toggled, this, &EditPersonalDaysBox::enableSides);
    connect(internalList_, &QListWidget::itemDoubleClicked, this, &EditPersonalDaysBox::save);
    connect(loader_, &ThumbnailLoader::failed, this, [this](QListWidgetItem* item) {
        // A picture of the user's that no codec reads is not listed (nothing else is chosen in
        // its place); a year picture that cannot be read keeps its entry, without a picture.
        if (item->listWidget() == yourList_) removeItem(yourList_, item, false);
    });
    CentreOnScreen(this);

    PersonalDay day;
    const std::string path = FindFileNoCase(folder_, name_).value_or(JoinPath(folder_, name_));
    if (!IsPlainFileName(name_) || !ReadPersonalDayFile(path, day)) {
        ShowMessage(owner, LoadText(kTextErrorReading));
        return;
    }
    opened_ = true;
    text_->setPlainText(FieldText(day.text));

    // The year file's pictures: listed at once, drawn as they load.
    if (!yearPath.empty() && year_->Open(yearPath) && ReadYearHeader(*year_, *header_)) {
        for (int n = 0; n < kYearSlots; ++n) {
            if (header_->PictureOffset[n] == 0) continue;
            auto* item = new QListWidgetItem(internalList_);
            SetLine(item, InternalPictureLabel(n), InternalPictureLabel(n));
            loader_->add(item, [this, n] {
                Block picture(LoadYearPicture(*year_, *header_, n, header_->Flags, tempFolder_));
                return picture ? ImageOf(InternalPictureThumbnail(picture.get())) : QImage();
            });
        }
    }
    for (const std::string& file : UserPictureFiles(folder_)) addYourPicture(file);

    const PictureChoice choice = PictureChoiceOf(day.pictureLine);
    QListWidget* list = choice.internal ? internalList_ : yourList_;
    const std::string wanted = choice.internal ? InternalPictureLabel(choice.number) : choice.graphic;
    (choice.internal ? internal_ : yours_)->setChecked(true);
    list->setCurrentItem(nullptr);
    for (int i = 0; i < list->count(); ++i)
        if (EqualsNoCase(LineOf(list->item(i)), wanted)) {
            list->setCurrentRow(i);
            list->scrollToItem(list->item(i), QAbstractItemView::PositionAtTop);
            break;
        }
    enableSides();
}

EditPersonalDaysBox::~EditPersonalDaysBox() = default;

QListWidgetItem* EditPersonalDaysBox::addYourPicture(const std::string& name) {
    auto* item = new QListWidgetItem();
    SetLine(item, name, name);
    yourList_->insertItem(SortedRow(yourList_, name), item);
    const std::string path = JoinPath(folder_, name);
    loader_->add(item, [path] { return ImageOf(UserPictureThumbnailOfFile(path)); });
    return item;
}

void EditPersonalDaysBox::removeItem(QListWidget* list, QListWidgetItem* item, bool moveSelection) {
    if (!list || !item) return;
    const int row = list->row(item);
    const bool wasCurrent = list->currentItem() == item;
    loader_->forget(item);
    delete list->takeItem(row);
    if (wasCurrent && !moveSelection) {
        list->setCurrentItem(nullptr);
        list->clearSelection();
    } else if (wasCurrent) {
        const int next = SelectionAfterRemoval(row, list->count());
        list->setCurrentRow(next);
        if (next >= 0) list->scrollToItem(list->item(next), QAbstractItemView::PositionAtTop);
    }
}

void EditPersonalDaysBox::enableSides() {
    const bool internal = internal_->isChecked();
    internalList_->setEnabled(internal);
    yourList_->setEnabled(!internal);
    add_->setEnabled(!internal);
    delete_->setEnabled(!internal);
}

void EditPersonalDaysBox::save() {
    const bool internal = internal_->isChecked();
    std::string internalLabel, graphic;
    const QListWidgetItem* in = internalList_->currentItem();
    const QListWidgetItem* mine = yourList_->currentItem();
    if (in && in->isSelected()) internalLabel = LineOf(in);
    if (mine && mine->isSelected()) graphic = LineOf(mine);
    const std::string contents = EditedPersonalDay(internal, internalLabel.empty() ? nullptr : &internalLabel,
                                                   graphic.empty() ? nullptr : &graphic, FileText(text_->toPlainText()));
    // Replaced whole or not at all: a failed save keeps the day as it was.
    if (!SavePersonalDay(JoinPath(folder_, name_), contents)) ShowMessage(this, LoadText(kTextErrorWriting));
    accept();
}

void EditPersonalDaysBox::addPictures() {
    std::vector<std::string> chosen;
    const bool picked = Chooser() ? Chooser()(this, chosen) : [&] {
        Settings& s = Config();
        std::string path = JoinPath(s.OpenPath, "");
        return OpenImageFile(this, ImageOpenVariant::PersonalDays, path, s.ImageFileOpenIndex, s.ShowFileOpenPreview,
                             &chosen);
    }();
    if (!picked || chosen.empty()) return;
    Config().OpenPath = FolderOf(chosen.front());
    for (const std::string& source : PicturesToAdd(chosen)) {
        const PictureAddResult r = AddUserPicture(source, folder_, [this] {
            return AskYesNo(this, "A graphic by this name already exists. Do you wish to overwrite it?") == kAnswerYes;
        });
        if (!r.removedOld.empty())
            for (int i = 0; i < yourList_->count(); ++i)
                if (LineOf(yourList_->item(i)) == r.removedOld) {
                    removeItem(yourList_, yourList_->item(i), true);
                    break;
                }
        if (r.outcome == PictureAdd::Failed) {
            ShowMessage(this, "There has been an error adding the selected graphic.");
            continue;
        }
        QListWidgetItem* item = nullptr;
        if (r.outcome == PictureAdd::AlreadyThere)
            for (int i = 0; i < yourList_->count() && !item; ++i)
                if (EqualsNoCase(LineOf(yourList_->item(i)), r.name)) item = yourList_->item(i);
        if (!item) item = addYourPicture(r.name);
        yourList_->setCurrentItem(item);
        yourList_->scrollToItem(item, QAbstractItemView::PositionAtTop);
    }
}

void EditPersonalDaysBox::deletePicture() {
    QListWidgetItem* item = yourList_->currentItem();
    if (!item || !item->isSelected()) return;
    const std::string name = LineOf(item);
    if (AskYesNo(this, "Do you really want to delete " + name + "?") != kAnswerYes) return;
    const auto path = FindFileNoCase(folder_, name);
    if (!path || !RecycleFile(*path)) return;
    removeItem(yourList_, item, true);
}

// ---- the list ------------------------------------------------------------------------------

PersonalDaysBox::PersonalDaysBox(QWidget* owner, std::string month, int day)
    : QDialog(owner), month_(std::move(month)), day_(day) {
    setObjectName("PersonalDaysBox");
    setWindowTitle("Personal Days");
    DialogColours(this);
    // Wide enough for each day's first line beside its date.
    setFixedSize(420, 240);
    list_ = new QListWidget(this);
    list_->setObjectName("id101");
    list_->setGeometry(10, 10, 300, 220);
    CaptionAbove(list_, "Personal days:");
    list_->setItemDelegate(new DayLineDelegate(list_));
    auto* doneButton = MakeButton(this, "Done", 1, 322, 10, 88);
    auto* help = MakeButton(this, "Help", 9, 322, 40, 88);
    auto* addButton = MakeButton(this, "Add", 102, 322, 100, 88);
    delete_ = MakeButton(this, "Delete", 103, 322, 130, 88);
    edit_ = MakeButton(this, "Edit", 104, 322, 160, 88);
    doneButton->setDefault(true);
    connect(doneButton, &QPushButton::clicked, this, [this] { done(1); });
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, "PERSONAL"); });
    connect(addButton, &QPushButton::clicked, this, &PersonalDaysBox::add);
    connect(delete_, &QPushButton::clicked, this, &PersonalDaysBox::remove);
    connect(edit_, &QPushButton::clicked, this, &PersonalDaysBox::edit);
    connect(list_, &QListWidget::itemSelectionChanged, this, &PersonalDaysBox::enableButtons);
    connect(list_, &QListWidget::itemDoubleClicked, this, &PersonalDaysBox::edit);

    for (const std::string& line : PersonalDayList(PersonalPath())) {
        auto* item = new QListWidgetItem(list_);
        SetLine(item, line, DateOfLine(line));
        showFirstLine(item);
    }
    if (list_->count() > 0) list_->setCurrentRow(0);
    enableButtons();
    CentreOnScreen(this);
}

void PersonalDaysBox::showFirstLine(QListWidgetItem* item) {
    const QString first = FirstLineOfDay(PersonalPath(), LineOf(item));
    item->setData(kPersonalFirstLineRole, first);
    // Screen readers hear the row as it shows: the date and the day's first line.
    item->setData(Qt::AccessibleTextRole, first.isEmpty() ? item->text() : item->text() + ", " + first);
}

void PersonalDaysBox::enableButtons() {
    const bool any = !list_->selectedItems().isEmpty();
    delete_->setEnabled(any);
    edit_->setEnabled(any);
}

void PersonalDaysBox::edit() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) return;
    EditPersonalDaysBox box(this, PersonalPath(), DayLoadOptionsFromSettings(false).yearPath, LineOf(selected.front()));
    if (box.opened()) box.exec();
    showFirstLine(selected.front());
}

void PersonalDaysBox::remove() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) return;
    QListWidgetItem* item = selected.front();
    const std::string line = LineOf(item);
    if (AskYesNo(this, "Are you sure you want to delete " + DateOfLine(line) + "?") != kAnswerYes) return;
    const auto path = FindFileNoCase(PersonalPath(), NameOfLine(line));
    if (!path || !RecycleFile(*path)) return;
    const int row = list_->row(item);
    delete list_->takeItem(row);
    list_->setCurrentRow(SelectionAfterRemoval(row, list_->count()));
    enableButtons();
}

void PersonalDaysBox::add() {
    AddPersonalDayBox box(this, PersonalPath(), month_, day_);
    if (box.exec() != QDialog::Accepted || box.chosen().empty()) return;
    if (!CreatePersonalDay(PersonalPath(), box.chosen())) {
        ShowMessage(this, LoadText(kTextErrorWriting));
        return;
    }
    const std::string line = PersonalListLine(box.chosen());
    auto* item = new QListWidgetItem();
    SetLine(item, line, DateOfLine(line));
    list_->insertItem(SortedRow(list_, line), item);
    list_->setCurrentItem(item);
    enableButtons();
    edit();
}

int PersonalDaysDialog(QWidget* owner, int month1, int day) {
    const bool valid = month1 >= 1 && month1 <= 12;
    PersonalDaysBox box(owner, valid ? kMonthNames[month1 - 1] : "", valid ? day : 0);
    return box.exec() == 1 ? 1 : 0;
}

}  // namespace q::dayqt
