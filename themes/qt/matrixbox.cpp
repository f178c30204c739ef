#include "dialogs/chosenrow.h"
#include "dialogs/qtext.h"
#include "themes/qt/matrixbox.h"

#include <QCoreApplication>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cstring>

#include "config/paths.h"
#include "config/settings.h"
#include "config/strings.h"
#include "dialogs/help.h"
#include "dialogs/messages.h"
#include "imaging/dib.h"
#include "imaging/qt/dibdraw.h"
#include "imaging/qt/imageopen.h"
#include "platform/files.h"
#include "platform/system.h"
#include "themes/qt/namebox.h"

namespace {

constexpr int kItemSide = 48;

// The tile fitted into the item less 4 pixels a side, keeping its proportions;
// a selected item is shifted by one pixel and framed sunken, others raised.
class TileDelegate : public QStyledItemDelegate {
public:
    TileDelegate(const MatrixBoxModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        p->save();
        p->fillRect(r, option.palette.color(QPalette::Base));
        const auto& tiles = model_.tiles();
        if (index.row() >= 0 && index.row() < int(tiles.size()) && IsUsableTile(tiles[size_t(index.row())].get())) {
            const QImage image = DibToQImage(tiles[size_t(index.row())].get());
            const QRect inner = r.adjusted(4, 4, -4, -4);
            if (!image.isNull() && inner.width() > 0 && inner.height() > 0) {
                const int scale = std::min(inner.width() * 100 / image.width(), inner.height() * 100 / image.height());
                const int w = image.width() * scale / 100, h = image.height() * scale / 100;
                QRect target(inner.left() + (inner.width() - w) / 2, inner.top() + (inner.height() - h) / 2, w, h);
                if (selected) target.translate(1, 1);
                p->drawImage(target, image);
            }
        }
        PaintEdge(*p, r.adjusted(0, 0, -1, -1), selected, option.palette);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(kItemSide, kItemSide);
    }

private:
    const MatrixBoxModel& model_;
};

// Control 101: the tile repeated over the client rectangle less 2 pixels, framed sunken.
class TilePreview : public QWidget {
public:
    TilePreview(const MatrixBoxModel& model, QWidget* parent) : QWidget(parent), model_(model) {
        setObjectName("id101");
        setMinimumSize(150, 150);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        q::Block image(model_.renderPreview(width() - 4, height() - 4));
        if (image) DrawDib(p, 2, 2, image.get());
        PaintEdge(p, rect().adjusted(0, 0, -1, -1), true, palette());
    }

private:
    const MatrixBoxModel& model_;
};

// The image file chooser of "+" (in the data folder; the filter and preview settings follow it).
bool ChooseTileImage(QWidget* owner, std::string& path) {
    path = q::JoinPath(ProductFolderPath(), "");
    int& filter = Config().ImageFileOpenIndex;
    int& preview = Config().ShowFileOpenPreview;
    return OpenImageFile(owner, ImageOpenVariant::Tiles, path, filter, preview);
}

}  // namespace

MatrixBox::MatrixBox(QWidget* owner, const TileLink& link)
    : QDialog(owner), model_(std::make_unique<MatrixBoxModel>(link, TellThrough(this), AskThrough(this))) {
    setObjectName("MatrixBox");
    setWindowTitle("Matrix");
    DialogColours(this);

    preview_ = new TilePreview(*model_, this);
    list_ = new QListWidget(this);
    list_->setObjectName("id102");
    list_->setViewMode(QListView::ListMode);
    list_->setFlow(QListView::TopToBottom);
    list_->setWrapping(true);
    list_->setUniformItemSizes(true);
    list_->setResizeMode(QListView::Adjust);
    list_->setItemDelegate(new TileDelegate(*model_, list_));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->setMinimumSize(5 * kItemSide + 8, 3 * kItemSide + 24);
    size_ = new QLabel(this);
    size_->setObjectName("id105");
    groups_ = new QComboBox(this);
    groups_->setObjectName("id108");
    // Named for screen readers: the lists have no caption of their own.
    list_->setAccessibleName(QCoreApplication::translate("Tiles", "Tiles"));
    groups_->setAccessibleName(QCoreApplication::translate("Tiles", "Tile group"));
    auto* add = new QPushButton("+", this);
    add->setObjectName("id103");
    remove_ = new QPushButton(QString::fromUtf8("\u2014"), this);
    remove_->setObjectName("id104");
    for (QPushButton* b : {add, remove_}) b->setFixedWidth(28);
    add->setToolTip("Add a tile (Shift: save the group under a new name)");
    remove_->setToolTip("Remove the tile (Shift: delete the group)");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("id1");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("id2");
    auto* help = new QPushButton("Help", this);
    help->setObjectName("id9");

    auto* grid = new QGridLayout(this);
    grid->addWidget(preview_, 0, 0, 3, 1);
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(groups_, 1);
    groupRow->addWidget(add);
    groupRow->addWidget(remove_);
    grid->addLayout(groupRow, 0, 1);
    grid->addWidget(list_, 1, 1);
    grid->addWidget(size_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(ok, &QPushButton::clicked, this, &MatrixBox::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, "MATERIALTILE"); });
    connect(add, &QPushButton::clicked, this, &MatrixBox::plus);
    connect(remove_, &QPushButton::clicked, this, &MatrixBox::minus);
    q::OnRowChosen(list_, this, [this](int row) {
        if (filling_ || row < 0) return;
        model_->select(row);
        showSelection();
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* del = menu.addAction("&Delete");
        del->setEnabled(model_->canRemove());
        if (menu.exec(list_->viewport()->mapToGlobal(at)) == del && model_->removeSelected()) fill();
    });
    connect(groups_, &QComboBox::activated, this, &MatrixBox::groupChosen);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_->open();
    QApplication::restoreOverrideCursor();
    fill();
    resize(sizeHint());
}

MatrixBox::~MatrixBox() = default;

void MatrixBox::fill() {
    filling_ = true;
    groups_->clear();
    for (const std::string& g : model_->groups()) groups_->addItem(q::Q(g));
    groups_->setCurrentIndex(model_->currentGroupIndex());
    list_->clear();
    for (size_t i = 0; i < model_->tiles().size(); ++i) {
        auto* item = new QListWidgetItem(list_);
        item->setSizeHint(QSize(kItemSide, kItemSide));
        item->setData(Qt::AccessibleTextRole, tr("Tile %1").arg(int(i) + 1));
    }
    list_->setCurrentRow(model_->selected());
    filling_ = false;
    showSelection();
}

void MatrixBox::showSelection() {
    size_->setText(q::Q(model_->sizeText()));
    remove_->setEnabled(model_->canRemove());
    preview_->update();
    list_->viewport()->update();
}

void MatrixBox::groupChosen(int index) {
    if (index < 0 || index >= int(model_->groups().size())) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_->chooseGroup(model_->groups()[size_t(index)]);
    QApplication::restoreOverrideCursor();
    fill();
}

void MatrixBox::plus() {
    if (q::CurrentKeyModifiers().shift) {
        if (auto name = AskName(this, "Untitled"); name && model_->saveAsGroup(*name)) fill();
        return;
    }
    if (!model_->mayAdd()) return;
    std::string path;
    if (!ChooseTileImage(this, path)) return;
    if (model_->addImageFile(path)) fill();
}

void MatrixBox::minus() {
    if (q::CurrentKeyModifiers().shift) {
        if (model_->deleteGroup()) fill();
        return;
    }
    if (model_->removeSelected()) fill();
}

void MatrixBox::accept() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = model_->accept();
    QApplication::restoreOverrideCursor();
    if (saved) QDialog::accept();
}

bool RunMatrixBox(QWidget* owner, TileLink& link) {
    MatrixBox box(owner, link);
    if (link.image && !box.model().link().image) {
        ShowMessage(owner, LoadText(kTextMemoryError));
        return false;
    }
    if (box.exec() != QDialog::Accepted) return false;
    box.model().takeResult(link);
    return true;
}

bool EditTileMaterial(QWidget* owner, MemHandle material) {
    if (MemSize(material) < kMaterialRecordSize) return false;
    TileLink link{};
    {
        q::Locked<MaterialRecord> m(material);
        if (!m) return false;
        std::memcpy(&link, &m->tile, sizeof link);
    }
    // `link` shares the material's image; on OK that image is freed and the edited one takes its place.
    if (!RunMatrixBox(owner, link)) return false;
    q::Locked<MaterialRecord> m(material);
    if (!m) {
        MemFree(link.image);
        return false;
    }
    std::memcpy(&m->tile, &link, sizeof link);
    return true;
}
