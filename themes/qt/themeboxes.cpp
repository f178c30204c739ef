#include "themes/qt/themeboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <cstddef>

#include "dialogs/qtext.h"
#include "platform/numbers.h"
#include "config/strings.h"
#include "dialogs/help.h"
#include "dialogs/messages.h"
#include "imaging/qt/colourchooser.h"
#include "platform/files.h"
#include "platform/text.h"
#include "themes/qt/materialbutton.h"
#include "themes/theme_dialogs.h"

namespace {

using q::Q;
using q::Cp;

QPushButton* Button(QWidget* parent, const char* text, int id, QRect at) {
    auto* b = new OwnerButton(text, parent);
    b->setObjectName(QString("id%1").arg(id));
    b->setGeometry(at);
    return b;
}

QLabel* Label(QWidget* parent, const char* text, QRect at) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    return l;
}

template <class W>
W* Control(QWidget* parent, int id, QRect at) {
    auto* w = new W(parent);
    w->setObjectName(QString("id%1").arg(id));
    w->setGeometry(at);
    return w;
}

// Font lists draw each face in its own font, 18 pixels high; the selected one in
// white on the highlight colour.
class FontFaceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
        p->fillRect(option.rect, selected ? option.palette.color(QPalette::Highlight)
                                          : option.palette.color(QPalette::Base));
        QFont f(index.data(Qt::DisplayRole).toString());
        f.setPixelSize(14);
        p->setFont(f);
        p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        p->drawText(option.rect.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 18);
    }
};

// The address of a 32-bit field of a packed style.
void* StyleField(TextStyle& s, size_t offset) { return reinterpret_cast<unsigned char*>(&s) + offset; }

std::string Format1(const std::string& pattern, const std::string& value) {
    std::string out = pattern;
    if (size_t at = out.find("%s"); at != std::string::npos) out.replace(at, 2, value);
    return out;
}

}  // namespace

// ---- "SaveThemeBox" ----------------------------------------------------------------

SaveThemeBox::SaveThemeBox(QWidget* owner, const std::string& initialName) : QDialog(owner) {
    setObjectName("SaveThemeBox");
    setWindowTitle("Save Theme As");
    DialogColours(this);
    setFixedSize(330, 262);
    Label(this, "Current themes:", QRect(10, 8, 220, 16));
    list_ = Control<QListWidget>(this, 101, QRect(10, 26, 220, 168));
    Label(this, "Save as:", QRect(10, 202, 220, 16));
    edit_ = Control<QLineEdit>(this, 102, QRect(10, 220, 220, 26));
    edit_->setMaxLength(260);
    edit_->setText(Q(initialName));
    ok_ = Button(this, "OK", 1, QRect(244, 26, 76, 24));
    auto* cancel = Button(this, "Cancel", 2, QRect(244, 56, 76, 24));
    delete_ = Button(this, "Delete", 103, QRect(244, 96, 76, 24));
    auto* help = Button(this, "Help", 9, QRect(244, 220, 76, 24));
    ok_->setDefault(true);
    for (const std::string& n : ListThemeNames()) list_->addItem(Q(n));
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (QListWidgetItem* item = list_->item(row)) edit_->setText(item->text());
        enableButtons();
    });
    connect(edit_, &QLineEdit::textChanged, this, &SaveThemeBox::enableButtons);
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (name().empty()) return;
        // A theme lies in the Themes folder: its name is a plain file name.
        if (!q::IsAcceptableThemeName(name())) {
            ShowMessage(this, "A theme name may not contain \"/\" or begin with \".\". Please choose another name.");
            return;
        }
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(delete_, &QPushButton::clicked, this, &SaveThemeBox::deleteSelected);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, "THEMES"); });
    list_->setCurrentRow(-1);
    enableButtons();
    edit_->setFocus();
    edit_->selectAll();
    CentreOnScreen(this);
}

std::string SaveThemeBox::name() const { return Cp(edit_->text()); }

void SaveThemeBox::enableButtons() {
    ok_->setEnabled(!edit_->text().isEmpty());
    delete_->setEnabled(list_->currentRow() >= 0 && !list_->selectedItems().isEmpty());
}

void SaveThemeBox::deleteSelected() {
    const int row = list_->currentRow();
    QListWidgetItem* item = list_->item(row);
    if (!item) return;
    const std::string entry = Cp(item->text());
    if (AskYesNo(this, Format1("Are you sure you want to delete %s?", entry)) != kAnswerYes) return;
    if (!q::DeleteThemeFile(entry)) {
        ShowMessage(this, LoadText(kTextErrorWriting));
        return;
    }
    {
        const QSignalBlocker quiet(list_);
        delete list_->takeItem(row);
        list_->setCurrentRow(q::SelectionAfterRemoval(row, list_->count()));
    }
    enableButtons();
}

// ---- "EditThemeBox" ----------------------------------------------------------------

EditThemeBox::EditThemeBox(QWidget* owner, ThemeRecord& theme) : QDialog(owner), theme_(theme) {
    setObjectName("EditThemeBox");
    setWindowTitle("Theme");
    DialogColours(this);
    setFixedSize(660, 474);

    auto* background = new QGroupBox("Background", this);
    background->setGeometry(10, 6, 640, 96);
    Label(background, "Material:", QRect(10, 30, 70, 20));
    material_ = Control<MaterialButton>(background, 101, QRect(80, 22, 210, 40));
    binder_.bindSubclass(material_, q::bind::kMaterialButton, [this] { material_->setMaterial(theme_.material); });
    Label(background, "Frame size:", QRect(330, 26, 110, 20));
    auto* frameSize = Control<QSpinBox>(background, 103, QRect(444, 24, 60, 24));
    binder_.bind(frameSize, q::bind::kNumericEdit, &theme_.frameSize, q::FormatSpinRange({0, 32, 0}));
    Label(background, "Shadow opacity:", QRect(330, 60, 110, 20));
    auto* opacity = Control<QSpinBox>(background, 104, QRect(444, 58, 60, 24));
    binder_.bind(opacity, q::bind::kNumericEdit, &theme_.shadowOpacity, q::FormatSpinRange({0, 255, 0}));
    auto* frameColour = new ColourButton("Frame color", &theme_.frameColour, background);
    frameColour->setObjectName("id102");
    frameColour->setGeometry(522, 20, 108, 32);
    auto* shadowColour = new ColourButton("Shadow color", &theme_.shadowColour, background);
    shadowColour->setObjectName("id105");
    shadowColour->setGeometry(522, 56, 108, 32);

    // The two text styles on pages of their own: side by side they have more captions
    // than there are letters for access keys.
    auto* styles = new QTabWidget(this);
    styles->setObjectName("styles");
    styles->setGeometry(10, 108, 640, 184);
    auto* observance = new QWidget;
    buildStyle(observance, theme_.observanceStyle, {107, 108, 113, 106, 109, 114, 110, 111, 112, 115});
    styles->addTab(observance, "Observance text");
    auto* date = new QWidget;
    buildStyle(date, theme_.dateStyle, {117, 118, 123, 116, 119, 124, 120, 121, 122, 128});
    styles->addTab(date, "Date text");

    auto* themes = new QGroupBox("Themes", this);
    themes->setGeometry(10, 298, 640, 130);
    themes_ = Control<QListWidget>(themes, 127, QRect(10, 22, 510, 98));
    open_ = Button(themes, "Open", 129, QRect(534, 22, 96, 24));
    auto* saveAs = Button(themes, "Save as...", 126, QRect(534, 52, 96, 24));
    fillThemeList();
    connect(themes_, &QListWidget::currentRowChanged, this,
            [this](int row) { open_->setEnabled(row >= 0); });
    connect(themes_, &QListWidget::itemDoubleClicked, this, &EditThemeBox::openSelected);
    connect(open_, &QPushButton::clicked, this, &EditThemeBox::openSelected);
    connect(saveAs, &QPushButton::clicked, this, &EditThemeBox::saveAs);

    auto* ok = Button(this, "OK", 1, QRect(414, 440, 72, 24));
    auto* cancel = Button(this, "Cancel", 2, QRect(496, 440, 72, 24));
    auto* help = Button(this, "Help", 9, QRect(578, 440, 72, 24));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, "THEMES"); });
    CentreOnScreen(this);
}

EditThemeBox::~EditThemeBox() { binder_.writeBack(); }

void EditThemeBox::buildStyle(QWidget* group, TextStyle& style, const StyleIds& ids) {
    Label(group, "Font:", QRect(10, 22, 80, 20));
    auto* font = Control<QComboBox>(group, ids.font, QRect(100, 18, 205, 26));
    font->setItemDelegate(new FontFaceDelegate(font));
    font->addItems(QFontDatabase::families());
    font->setMaxVisibleItems(14);
    binder_.bindText(font, q::bind::kTextEdit, style.fontFace, sizeof style.fontFace);
    Label(group, "Justification:", QRect(10, 62, 80, 20));
    auto* justification = Control<QComboBox>(group, ids.justification, QRect(100, 58, 110, 24));
    binder_.bind(justification, q::bind::kCombo, StyleField(style, offsetof(TextStyle, justification)),
                 "Left;Center;Right");
    Label(group, "Size:", QRect(220, 62, 34, 20));
    auto* size = Control<QSpinBox>(group, ids.size, QRect(255, 58, 50, 24));
    binder_.bind(size, q::bind::kNumericEdit, StyleField(style, offsetof(TextStyle, fontSize)),
                 q::FormatSpinRange({4, 96, 0}));
    struct Swatch {
        const char* caption;
        int id;
        size_t offset;
    } swatches[] = {{"Text", ids.text, offsetof(TextStyle, textColour)},
                    {"Outline", ids.outlineColour, offsetof(TextStyle, outlineColour)},
                    {"Background", ids.backgroundColour, offsetof(TextStyle, backgroundColour)}};
    for (int i = 0; i < 3; ++i) {
        auto* b = new ColourButton(swatches[i].caption, StyleField(style, swatches[i].offset), group);
        b->setObjectName(QString("id%1").arg(swatches[i].id));
        b->setGeometry(330 + i * 100, 14, 95, 40);
    }
    struct Check {
        const char* caption;
        int id;
        size_t offset;
        int x, width;
    } checks[] = {{"Bold", ids.bold, offsetof(TextStyle, bold), 330, 58},
                  {"Italic", ids.italic, offsetof(TextStyle, italic), 392, 62},
                  {"Outline", ids.outline, offsetof(TextStyle, outline), 458, 74},
                  {"Background", ids.background, offsetof(TextStyle, background), 534, 98}};
    for (const Check& c : checks) {
        auto* box = Control<QCheckBox>(group, c.id, QRect(c.x, 62, c.width, 24));
        box->setText(c.caption);
        binder_.bind(box, q::bind::kCheckBox, StyleField(style, c.offset));
    }
}

void EditThemeBox::fillThemeList() {
    const QSignalBlocker quiet(themes_);
    themes_->clear();
    // The working files are no themes to open; the one in use stands out.
    const std::string inUse = ThemeInUse();
    for (const std::string& n : ListThemeNames()) {
        if (q::EqualsNoCase(n, "current") || q::EqualsNoCase(n, "default")) continue;
        auto* item = new QListWidgetItem(Q(n), themes_);
        if (!inUse.empty() && n == inUse) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setToolTip(tr("The theme in use"));
        }
    }
    themes_->setCurrentRow(-1);
    open_->setEnabled(false);
}

void EditThemeBox::openSelected() {
    QListWidgetItem* item = themes_->currentItem();
    if (!item || themes_->currentRow() < 0) return;
    ThemeRecord loaded;
    const std::string path = q::ThemeFilePath(Cp(item->text()));
    if (path.empty() || !loadTheme(path, loaded)) {
        ShowMessage(this, LoadText(kTextErrorReading));
        return;
    }
    material_->releaseMaterial();
    FreeTheme(theme_);
    theme_ = loaded;
    binder_.load();
    for (QWidget* w : findChildren<ColourButton*>()) w->update();
}

void EditThemeBox::saveAs() {
    // The file holds what the dialog shows: the controls go into the record first.
    binder_.writeBack();
    std::string name;
    {
        SaveThemeBox box(this, "Untitled");
        const bool ok = box.exec() == QDialog::Accepted;
        name = box.name();
        fillThemeList();  // the box may have deleted themes
        if (!ok) return;
    }
    const q::SaveAsOutcome saved = q::SaveThemeAs(theme_, name, [&] {
        return AskYesNo(this, Format1("The theme %s already exists. Do you wish to overwrite it?", name)) ==
               kAnswerYes;
    });
    if (saved == q::SaveAsOutcome::Failed) ShowMessage(this, LoadText(kTextErrorWriting));
    if (saved == q::SaveAsOutcome::Saved) fillThemeList();
}

bool EditTheme(QWidget* owner, ThemeRecord& current) {
    ThemeRecord copy;
    if (!CopyTheme(current, copy)) {
        ShowMessage(owner, LoadText(kTextMemoryError));
        return false;
    }
    bool ok = false;
    {
        // The dialog writes its controls into the copy as it goes.
        EditThemeBox box(owner, copy);
        ok = box.exec() == QDialog::Accepted;
    }
    if (!ok) {
        FreeTheme(copy);
        return false;
    }
    FreeTheme(current);
    current = copy;
    return true;
}
