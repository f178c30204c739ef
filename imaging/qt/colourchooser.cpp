#include "imaging/qt/colourchooser.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "dialogs/qtext.h"
#include "config/paths.h"
#include "config/settings.h"
#include "dialogs/language.h"
#include "dialogs/messages.h"
#include "platform/files.h"
#include "platform/text.h"
#include "imaging/colourwords.h"

namespace {

using q::Q;
using q::Cp;

ColourChooserHook& Hook() {
    static ColourChooserHook hook;
    return hook;
}

constexpr int kColourRole = Qt::UserRole + 1;

// "%02.2XH": 255 is "FFH".
QString HexText(int value) { return QString("%1H").arg(value & 0xFF, 2, 16, QChar('0')).toUpper(); }

// Named-colour entries: a framed swatch from 4 to 24 pixels, the name from 30.
class NamedColourDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        const QPalette& pal = option.palette;
        const bool selected = option.state & QStyle::State_Selected;
        p->fillRect(r, selected ? pal.color(QPalette::Dark) : pal.color(QPalette::Base));
        const QRect swatch(r.left() + 4, r.top() + 2, 20, r.height() - 4);
        p->fillRect(swatch, ColourFromValue(index.data(kColourRole).toUInt()));
        p->setPen(pal.color(QPalette::Text));
        p->drawRect(swatch.adjusted(0, 0, -1, -1));
        p->setPen(selected ? pal.color(QPalette::Light) : pal.color(QPalette::Text));
        p->drawText(r.adjusted(30, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        return QSize(s.width() + 30, std::max(s.height(), 18));
    }
};

QPushButton* Button(QWidget* parent, const QString& text, int id) {
    auto* b = new OwnerButton(text, parent);
    b->setObjectName(QString("id%1").arg(id));
    b->setMinimumSize(75, 24);
    return b;
}

}  // namespace

QColor ColourFromValue(uint32_t v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }
uint32_t ValueFromColour(const QColor& c) {
    return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

std::string CurrentColourTablePath() {
    return q::ResolveColourTable(ProductFolderPath(), Config().ApplicationPath, Config().ColourTableFile);
}

std::string CurrentColourTableSavePath() {
    return q::ColourTableSavePath(ProductFolderPath(), Config().ColourTableFile);
}

void SetColourChooserHook(ColourChooserHook hook) { Hook() = std::move(hook); }

bool ChooseNamedColour(QWidget* owner, uint32_t& colour) {
    if (Hook()) return Hook()(colour);
    ColourSelectBox box(owner, colour);
    if (box.exec() != QDialog::Accepted) return false;
    colour = box.colour();
    return true;
}

// ---- colour buttons -------------------------------------------------------------------

void DrawColourButton(QPainter& p, const QRect& rect, const QPalette& pal, const QString& caption, uint32_t colour,
                      unsigned flags, ColourButtonState state) {
    const QColor face = pal.color(QPalette::Button);
    const QColor fill = state.enabled ? ColourFromValue(colour) : face;
    if (flags & colour_button::kFillOnly) {
        p.fillRect(rect, fill);
        return;
    }
    p.fillRect(rect, pal.color(QPalette::Window));
    const QRect inner = rect.adjusted(0, 0, -2, -2);
    p.fillRect(inner, fill);
    if (!(flags & colour_button::kNoEdge)) {
        const QColor topLeft = state.pressed ? pal.color(QPalette::Dark) : pal.color(QPalette::Light);
        const QColor bottomRight = state.pressed ? pal.color(QPalette::Light) : pal.color(QPalette::Shadow);
        p.setPen(topLeft);
        p.drawLine(inner.topLeft(), inner.topRight());
        p.drawLine(inner.topLeft(), inner.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(inner.bottomLeft(), inner.bottomRight());
        p.drawLine(inner.topRight(), inner.bottomRight());
    }
    if (state.focused && !(flags & colour_button::kNoFocus)) {
        QPen pen(q::CaptionInWhite(colour) ? Qt::white : Qt::black, 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(inner.adjusted(4, 3, -5, -4));
    }
    if (!(flags & colour_button::kNoCaption) && state.enabled && !caption.isEmpty()) {
        p.setPen(q::CaptionInWhite(colour) ? Qt::white : Qt::black);
        QRect text = inner.adjusted(2, 2, -2, -2);
        if (state.pressed) text.translate(-2, -1);
        // Near the top, as a caption of a swatch reads best.
        p.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
    }
}

ColourButton::ColourButton(const QString& caption, void* field, QWidget* parent, unsigned flags)
    : QPushButton(caption, parent), field_(field), flags_(flags) {
    connect(this, &QPushButton::clicked, this, &ColourButton::choose);
    nameForReaders();
}

uint32_t ColourButton::colour() const {
    uint32_t c = own_;
    if (field_) std::memcpy(&c, field_, sizeof c);
    return c;
}

void ColourButton::setColour(uint32_t colour) {
    own_ = colour & 0xFFFFFF;
    if (field_) std::memcpy(field_, &own_, sizeof own_);
    nameForReaders();
    update();
}

void ColourButton::nameForReaders() {
    // What the button is for (its caption, else the label that names it) and its colour.
    QString what = text();
    if (what.isEmpty() && parentWidget())
        for (const QLabel* l : parentWidget()->findChildren<QLabel*>())
            if (l->buddy() == this) what = l->text();
    what.remove(QRegularExpression("&(?!&)")).remove(QRegularExpression("[:.]+$"));
    const QString words = QString::fromStdString(q::ColourInWords(colour()));
    setAccessibleName(what.isEmpty() ? words : tr("%1: %2").arg(what.trimmed(), words));
}

void ColourButton::showEvent(QShowEvent* e) {
    nameForReaders();  // the labels know their buddies by now
    QPushButton::showEvent(e);
}

void ColourButton::choose() {
    uint32_t c = colour();
    if (!ChooseNamedColour(this, c)) return;
    setColour(c);
    emit colourChosen(colour());
}

void ColourButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DrawColourButton(p, rect(), palette(), text(), colour(), flags_, {isDown(), hasFocus(), isEnabled()});
}

// ---- the chooser ---------------------------------------------------------------------

ColourSelectBox::ColourSelectBox(QWidget* owner, uint32_t colour) : QDialog(owner) {
    setObjectName("COMMONColourSelectBox");
    setWindowTitle("Color");
    DialogColours(this);

    picker_ = new QColorDialog(this);
    picker_->setObjectName("colourPicker");
    picker_->setWindowFlags(Qt::Widget);
    picker_->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    picker_->setCurrentColor(ColourFromValue(colour));

    auto* side = new QVBoxLayout;
    tableName_ = new QLabel(this);
    tableName_->setObjectName("tableName");
    side->addWidget(tableName_);
    list_ = new QListWidget(this);
    list_->setObjectName("id108");
    tableName_->setBuddy(list_);
    list_->setItemDelegate(new NamedColourDelegate(list_));
    list_->setMinimumWidth(210);
    side->addWidget(list_, 1);
    auto* actions = new QHBoxLayout;
    auto* add = Button(this, "&Add", 109);
    delete_ = Button(this, "&Delete", 110);
    auto* open = Button(this, "&Open", 101);
    actions->addWidget(add);
    actions->addWidget(delete_);
    actions->addWidget(open);
    side->addLayout(actions);
    // The hexadecimal value beside each of the picker's red, green and blue fields; a
    // row of their own under the list should the picker be laid out otherwise.
    const char* names[] = {"Red", "Green", "Blue"};
    QSpinBox* channels[3] = {};
    QGridLayout* grid = nullptr;
    for (QLabel* label : picker_->findChildren<QLabel*>()) {
        auto* spin = qobject_cast<QSpinBox*>(label->buddy());
        if (!spin || !spin->parentWidget()) continue;
        const QString caption = label->text().remove('&');
        for (int i = 0; i < 3; ++i)
            if (caption == QString("%1:").arg(names[i])) {
                channels[i] = spin;
                grid = qobject_cast<QGridLayout*>(spin->parentWidget()->layout());
            }
    }
    const bool beside = grid && channels[0] && channels[1] && channels[2];
    auto* hexRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        hex_[i] = new QLabel(this);
        hex_[i]->setObjectName(QString("%1Hex").arg(QString(names[i]).toLower()));
        hex_[i]->setMinimumWidth(30);
        int at = beside ? grid->indexOf(channels[i]) : -1, row = 0, column = 0, rows = 0, columns = 0;
        if (at >= 0) {
            grid->getItemPosition(at, &row, &column, &rows, &columns);
            grid->addWidget(hex_[i], row, column + columns);
            QLabel* hex = hex_[i];
            connect(channels[i], &QSpinBox::textChanged, this,
                    [hex](const QString& text) { hex->setText(HexText(text.toInt())); });
        } else {
            hexRow->addWidget(new QLabel(QString("%1:").arg(names[i]), this));
            hexRow->addWidget(hex_[i]);
        }
    }
    hexRow->addStretch();
    side->addLayout(hexRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = Button(this, "OK", 1);
    auto* cancel = Button(this, "Cancel", 2);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    side->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picker_);
    layout->addLayout(side);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, &ColourSelectBox::addColour);
    connect(delete_, &QPushButton::clicked, this, &ColourSelectBox::deleteColour);
    connect(open, &QPushButton::clicked, this, &ColourSelectBox::openTable);
    connect(picker_, &QColorDialog::currentColorChanged, this, &ColourSelectBox::showHex);
    connect(list_, &QListWidget::currentRowChanged, this, &ColourSelectBox::entryChosen);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        if (list_->currentRow() >= 0) accept();
    });
    showHex();
    loadTable();
    CentreOnScreen(this);
}

uint32_t ColourSelectBox::colour() const { return ValueFromColour(picker_->currentColor()); }

void ColourSelectBox::showHex() {
    const QColor c = picker_->currentColor();
    const int v[3] = {c.red(), c.green(), c.blue()};
    for (int i = 0; i < 3; ++i) hex_[i]->setText(HexText(v[i]));
}

void ColourSelectBox::loadTable() {
    q::LoadColourTable(CurrentColourTablePath(), entries_);
    // Set again after the dialog shows: in the user's language, with the letter it had.
    const QString name = Q(Config().ColourTableFile);
    QString caption = DialogText("Color table: %s", name);
    if (tableName_->text().isEmpty() && caption == QLatin1String("Color table: ") + name) caption.prepend('&');
    tableName_->setText(KeepAccessLetter(tableName_->text(), caption));
    fillList();
    selectMatching();
}

void ColourSelectBox::fillList() {
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const q::NamedColour& e : entries_) {
        auto* item = new QListWidgetItem(Q(e.name), list_);
        item->setData(kColourRole, e.colour);
    }
    delete_->setEnabled(false);
}

// The entry of the current colour, else the first; the picker keeps its colour.
void ColourSelectBox::selectMatching() {
    const QSignalBlocker quiet(list_);
    int row = q::FindColourEntry(entries_, colour());
    if (row < 0 && !entries_.empty()) row = 0;
    list_->setCurrentRow(row);
    delete_->setEnabled(row >= 0);
}

void ColourSelectBox::entryChosen(int row) {
    delete_->setEnabled(row >= 0);
    if (row < 0 || row >= int(entries_.size())) return;
    picker_->setCurrentColor(ColourFromValue(entries_[size_t(row)].colour));
}

void ColourSelectBox::addColour() {
    const uint32_t c = colour();
    if (int existing = q::FindColourEntry(entries_, c); existing >= 0) {
        const std::string question = "This color already exists in the current color table as " +
                                     entries_[size_t(existing)].name + ". Do you wish to add it anyway?";
        if (AskYesNo(this, question) != kAnswerYes) return;
    }
    AddColourBox box(this, c);
    if (box.exec() != QDialog::Accepted) return;
    entries_.push_back({box.name(), c});
    q::SaveColourTable(CurrentColourTableSavePath(), entries_);
    const QSignalBlocker quiet(list_);
    auto* item = new QListWidgetItem(Q(entries_.back().name), list_);
    item->setData(kColourRole, c);
    list_->setCurrentRow(list_->count() - 1);
    delete_->setEnabled(true);
}

void ColourSelectBox::deleteColour() {
    const int row = list_->currentRow();
    if (row < 0 || row >= int(entries_.size())) return;
    if (AskYesNo(this, "Do you really want to delete this color from the current color list?") != kAnswerYes)
        return;
    entries_.erase(entries_.begin() + row);
    q::SaveColourTable(CurrentColourTableSavePath(), entries_);
    fillList();
    const QSignalBlocker quiet(list_);
    const int select = entries_.empty() ? -1 : std::max(row - 1, 0);
    list_->setCurrentRow(select);
    delete_->setEnabled(select >= 0);
}

void ColourSelectBox::openTable() {
    OpenColourTableBox box(this, Config().ColourTableFile);
    if (box.exec() != QDialog::Accepted) return;
    Config().ColourTableFile = box.fileName();
    loadTable();
}

// ---- "Add" ---------------------------------------------------------------------------

AddColourBox::AddColourBox(QWidget* owner, uint32_t colour) : QDialog(owner) {
    setObjectName("COMMONAddColourBox");
    setWindowTitle("Add Color");
    DialogColours(this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("New color name:", this), 0, 0, 1, 3);
    edit_ = new QLineEdit(this);
    edit_->setObjectName("id101");
    edit_->setMaxLength(int(q::kColourNameMax));
    // A name ends at its first '=' when the table is read again.
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression("[^=]*"), edit_));
    grid->addWidget(edit_, 1, 0, 1, 3);
    const QColor c = ColourFromValue(colour);
    auto* values = new QLabel(QString("Red: %1   Green: %2   Blue: %3").arg(c.red()).arg(c.green()).arg(c.blue()), this);
    values->setObjectName("id102");
    grid->addWidget(values, 2, 0, 1, 2);
    auto* swatch = new ColourButton(QString(), nullptr, this, colour_button::kNoCaption);
    swatch->setObjectName("id103");
    swatch->setColour(colour);
    swatch->setFixedSize(48, 24);
    swatch->setEnabled(true);
    swatch->setFocusPolicy(Qt::NoFocus);
    swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
    grid->addWidget(swatch, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = Button(this, "OK", 1);
    auto* cancel = Button(this, "Cancel", 2);
    ok_->setDefault(true);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 3);
    ok_->setEnabled(false);
    connect(edit_, &QLineEdit::textChanged, this,
            [this] { ok_->setEnabled(q::IsUsableColourName(Cp(edit_->text()))); });
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (q::IsUsableColourName(name())) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedWidth(300);
}

std::string AddColourBox::name() const { return Cp(edit_->text()); }

// ---- "Open" --------------------------------------------------------------------------

namespace {
std::string TableBaseName(std::string name) {
    const std::string ext = std::string(".") + q::kColourTableExtension;
    if (name.size() > ext.size() && q::EqualsNoCase(name.substr(name.size() - ext.size()), ext))
        name.resize(name.size() - ext.size());
    return name;
}
}  // namespace

OpenColourTableBox::OpenColourTableBox(QWidget* owner, const std::string& current) : QDialog(owner) {
    setObjectName("COMMONOpenColourTableBox");
    setWindowTitle("Color Table");
    DialogColours(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Color tables:", this));
    combo_ = new QComboBox(this);
    combo_->setObjectName("id101");
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    const std::vector<std::string> names = q::ListColourTables(ProductFolderPath(), Config().ApplicationPath);
    for (const std::string& n : names) combo_->addItem(Q(n));
    const std::string base = TableBaseName(current);
    int at = -1;
    for (size_t i = 0; i < names.size(); ++i)
        if (q::EqualsNoCase(names[i], base)) at = int(i);
    if (at >= 0) combo_->setCurrentIndex(at);
    else combo_->setEditText(Q(base));
    layout->addWidget(combo_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = Button(this, "OK", 1);
    auto* cancel = Button(this, "Cancel", 2);
    ok_->setDefault(true);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    auto enable = [this] { ok_->setEnabled(!fileName().empty()); };
    connect(combo_, &QComboBox::editTextChanged, this, enable);
    enable();
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (!fileName().empty()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedWidth(280);
}

std::string OpenColourTableBox::fileName() const {
    const std::string base = TableBaseName(Cp(combo_->currentText().trimmed()));
    if (base.empty()) return {};
    std::string file = base + "." + q::kColourTableExtension;
    // A table lies in one of our folders: a name with a '/' is not one.
    return q::IsPlainFileName(file) && file[0] != '.' ? file : std::string();
}
