#include "sound/qt/musicbox.h"

#include <algorithm>

#include <QCoreApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include "config/paths.h"
#include "config/settings.h"
#include "config/strings.h"
#include "dialogs/checklist.h"
#include "dialogs/help.h"
#include "dialogs/messages.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"
#include "sound/music.h"
#include "sound/playlist.h"
#include "sound/qt/musicendpoint.h"

namespace q::sound {

namespace {

MusicFileChooser& Chooser() {
    static MusicFileChooser chooser;
    return chooser;
}

// File names are shown as the file system spells them.
QString Shown(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }
std::string Stored(const QString& text) { return QFile::encodeName(text).toStdString(); }

enum : int { kCmdPlay = 104, kCmdSilence = 105, kCmdAdd = 107, kCmdDelete = 108 };

}  // namespace

void SetMusicFileChooser(MusicFileChooser chooser) { Chooser() = std::move(chooser); }

MusicBox::MusicBox(QWidget* owner) : QDialog(owner), endpoint_(new MusicEndpoint(this)) {
    setObjectName("MusicBox");
    setWindowTitle("Music");
    DialogColours(this);
    ParseUpDownCaption(kDelayUpDownCaption, range_);

    visible_ = new QCheckBox("Play music while Quellary is visible", this);
    visible_->setObjectName("id101");
    saver_ = new QCheckBox("Play music while Quellary screen saver is visible", this);
    saver_->setObjectName("id102");
    // The box grows where a large desktop font makes the check boxes' texts wider; the
    // list widens with it and the buttons keep to the right edge.
    const int checkWide = std::max({340, visible_->sizeHint().width(), saver_->sizeHint().width()});
    const int wide = std::max(372, 12 + checkWide + 12);
    setFixedSize(wide, 282);
    visible_->setGeometry(12, 10, checkWide, 20);
    saver_->setGeometry(12, 32, checkWide, 20);
    const int buttonsLeft = wide - 110;

    list_ = new QListWidget(this);
    list_->setObjectName("id103");
    list_->setGeometry(12, 60, buttonsLeft - 24, 174);
    CaptionAbove(list_, "Songs:");
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    list_->setItemDelegate(new CheckListDelegate(list_, [this](const QString& name) {
        const int dot = name.lastIndexOf('.');
        const QString shown = dot > 0 ? name.left(dot) : name;
        return unplayable_.contains(name) ? QCoreApplication::translate("q::sound", "%1 (cannot play)").arg(shown) : shown;
    }));
    list_->setUniformItemSizes(true);
    list_->viewport()->installEventFilter(this);
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        for (int i = 0; i < list_->count(); ++i) model_.setSelected(i, list_->item(i)->isSelected());
    });

    auto button = [this, buttonsLeft](const char* text, int id, int y) {
        return MakeButton(this, text, id, buttonsLeft, y, 98);
    };
    ok_ = button("OK", 1, 60);
    auto* cancel = button("Cancel", 2, 90);
    auto* help = button("Help", 9, 120);
    silence_ = button("&Silence", kCmdSilence, 176);
    auto* addButton = button("Add...", kCmdAdd, 206);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &MusicBox::ok);
    connect(cancel, &QPushButton::clicked, this, [this] { done(0); });
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, "MUSIC"); });
    connect(silence_, &QPushButton::clicked, this, &MusicBox::silence);
    connect(addButton, &QPushButton::clicked, this, &MusicBox::add);

    auto* label = new QLabel("Delay between songs (seconds):", this);
    label->adjustSize();
    label->setGeometry(12, 248, label->width(), 22);
    // The field follows the label, whatever width the font gives it.
    const int fieldLeft = label->geometry().right() + 6;
    delay_ = new QLineEdit(this);
    delay_->setObjectName("id106");
    delay_->setGeometry(fieldLeft, 248, 44, 22);
    delay_->setMaxLength(5);
    delay_->setValidator(new QIntValidator(0, 99999, delay_));
    auto* upDown = new QWidget(this);
    upDown->setObjectName("id10106");
    upDown->setGeometry(fieldLeft + 44, 248, 16, 22);
    auto arrow = [upDown](Qt::ArrowType type, int y, int delta, MusicBox* box) {
        auto* b = new QToolButton(upDown);
        b->setArrowType(type);
        b->setGeometry(0, y, 16, 11);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, box, [box, delta] { box->step(delta); });
    };
    arrow(Qt::UpArrow, 0, 1, this);
    arrow(Qt::DownArrow, 11, -1, this);

    // A previewed track that ends by itself leaves nothing to silence.
    connect(endpoint_, &MusicEndpoint::trackEnded, this, [this] { silence_->setEnabled(false); });
    // A file that could not start is marked from now on; there is nothing to silence.
    connect(endpoint_, &MusicEndpoint::trackFailed, this, [this] {
        silence_->setEnabled(false);
        fill();
    });

    const PlaylistRead list = ReadPlaylist(PlaylistPath());
    model_.load(ListMusicFiles(MusicPath()), list.entries);
    fill();
    if (const std::string problem = PlaylistProblem(list); !problem.empty()) ShowMessage(owner, problem);
    const Settings& s = Config();
    visible_->setChecked(s.MusicPlay != 0);
    saver_->setChecked(s.MusicScreensaver != 0);
    delay_->setText(QString::number(s.MusicDelay));
    silence_->setEnabled(false);
    ok_->setFocus();
    CentreOnScreen(this);
}

// The endpoint stops a preview still reporting to it.
MusicBox::~MusicBox() = default;

void MusicBox::fill() {
    const QSignalBlocker block(list_);
    list_->clear();
    unplayable_.clear();
    const std::string folder = MusicPath();
    for (const MusicBoxEntry& e : model_.entries()) {
        auto* item = new QListWidgetItem(Shown(e.name), list_);
        item->setSelected(e.selected);
        auto file = MusicFileIn(folder, e.name);
        if (!file || !CanPlayMusicFile(*file)) {
            unplayable_.insert(item->text());
            item->setToolTip(tr("This file cannot be played: its format is not supported or it is damaged."));
        }
    }
}

void MusicBox::step(int delta) {
    // The arrows move on from what the field holds, within the control's range.
    bool number = false;
    int v = delay_->text().toInt(&number);
    if (!number) v = range_.position;
    v = std::clamp(v + delta, range_.minimum, range_.maximum);
    delay_->setText(QString::number(v));
}

bool MusicBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::RightButton) {
            QListWidgetItem* under = list_->itemAt(m->position().toPoint());
            const int target = under ? list_->row(under) : -1;
            QMenu menu(this);
            menu.setObjectName("MusicMenu");
            const std::pair<const char*, int> entries[] = {
                {"&Play", kCmdPlay}, {"&Silence", kCmdSilence}, {"", 0}, {"&Add", kCmdAdd}, {"&Delete", kCmdDelete}};
            for (auto [text, id] : entries) {
                if (!id) {
                    menu.addSeparator();
                    continue;
                }
                menu.addAction(text)->setData(id);
            }
            if (QAction* chosen = menu.exec(m->globalPosition().toPoint())) runCommand(chosen->data().toInt(), target);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void MusicBox::runCommand(int command, int row) {
    switch (command) {
    case kCmdPlay: play(row); break;
    case kCmdSilence: silence(); break;
    case kCmdAdd: add(); break;
    case kCmdDelete: remove(row); break;
    default: break;
    }
}

void MusicBox::play(int row) {
    if (row < 0 || size_t(row) >= model_.entries().size()) return;
    auto file = MusicFileIn(MusicPath(), model_.entries()[size_t(row)].name);
    if (!file) return;
    endpoint_->play(*file);
    silence_->setEnabled(true);
}

void MusicBox::silence() {
    StopMusic(endpoint_);
    silence_->setEnabled(false);
}

void MusicBox::add() {
    Settings& s = Config();
    std::optional<MusicChoice> choice;
    if (Chooser()) {
        choice = Chooser()(s.MusicOpenPath, s.MusicFilterIndex);
    } else {
        QStringList filters;
        for (const MusicFilter& f : MusicAddFilters()) filters << QString::fromStdString(f.label());
        QFileDialog dialog(this, "Add music", QFile::decodeName(QByteArray::fromStdString(s.MusicOpenPath)));
        dialog.setObjectName("MusicOpenBox");
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(std::max(1, s.MusicFilterIndex) - 1, filters.front()));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            choice = MusicChoice{Stored(dialog.selectedFiles().front()),
                                 int(filters.indexOf(dialog.selectedNameFilter())) + 1};
    }
    if (!choice) return;
    s.MusicFilterIndex = choice->filterIndex;
    s.MusicOpenPath = FolderOf(choice->path);
    MusicAdd r = AddMusicFile(choice->path, MusicPath(),
                              [this] { return AskYesNo(this, kOverwriteQuestion) == kAnswerYes; });
    // A failed copy changes nothing, and says nothing.
    if (r.outcome != MusicAddOutcome::Added) return;
    const int row = model_.add(r.name);
    model_.setSelected(row, true);
    fill();
}

void MusicBox::remove(int row) {
    if (row < 0 || size_t(row) >= model_.entries().size()) return;
    const std::string name = model_.entries()[size_t(row)].name;
    // Message boxes take Windows-1252 text.
    if (AskYesNo(this, DeleteQuestion(Utf8ToCp1252(Shown(name).toStdString()))) != kAnswerYes) return;
    auto file = MusicFileIn(MusicPath(), name);
    if (!file || !MoveToTrash(*file)) return;
    model_.remove(row);
    fill();
}

void MusicBox::ok() {
    if (!ApplyMusicBox(model_, visible_->isChecked(), saver_->isChecked(), delay_->text().toStdString())) {
        // Nothing is lost: the dialog stays open with the choice.
        ShowMessage(this, LoadText(kTextErrorWriting));
        return;
    }
    done(1);
}

void MusicBox::done(int result) {
    StopMusic(endpoint_);
    QDialog::done(result);
}

int RunMusicBox(QWidget* owner) {
    MusicBox box(owner);
    return box.exec() == 1 ? 1 : 0;
}

}  // namespace q::sound
