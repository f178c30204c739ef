#include "dialogs/chosenrow.h"
#include "dialogs/qtext.h"
#include "themes/qt/texturebox.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

#include "config/strings.h"
#include "dialogs/help.h"
#include "dialogs/messages.h"
#include "imaging/qt/colourchooser.h"
#include "imaging/qt/dibdraw.h"
#include "platform/system.h"
#include "themes/material.h"
#include "themes/qt/namebox.h"
#include "themes/qt/transfercurve.h"
#include "themes/texture_generate.h"

namespace {

using K = TextureControl::Kind;

TextureBox* g_open = nullptr;


// The preview box: the image, 2 pixels in, framed sunken.
class TexturePreview : public QWidget {
public:
    TexturePreview(const TextureBox& box, QWidget* parent) : QWidget(parent), box_(box) {
        setObjectName("id101");
        setFixedSize(204, 154);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        if (box_.previewImage()) DrawDib(p, 2, 2, box_.previewImage());
        PaintEdge(p, rect().adjusted(0, 0, -1, -1), true, palette());
    }

private:
    const TextureBox& box_;
};

}  // namespace

struct TextureBox::Pending {
    std::mutex lock;
    DibHandle image = nullptr;
    ~Pending() { MemFree(image); }
};

TextureBox* TextureBox::openBox() { return g_open; }

TextureBox::TextureBox(QWidget* owner, const TextureParams& texture)
    : QDialog(owner), model_(std::make_unique<TextureBoxModel>(texture, TellThrough(this), AskThrough(this))) {
    setObjectName("TextureBox");
    setWindowTitle("Texture");
    DialogColours(this);
    g_open = this;
    build();
    model_->open();
    fillGroups();
    fillTextures();
    showTexture();
    // The first preview comes once the box is up, at its final size.
    QMetaObject::invokeMethod(this, &TextureBox::refreshPreview, Qt::QueuedConnection);
}

TextureBox::~TextureBox() {
    joinWorker();
    if (busy_) QApplication::restoreOverrideCursor();
    if (g_open == this) g_open = nullptr;
}

void TextureBox::build() {
    previewBox_ = new TexturePreview(*this, this);
    textures_ = new QListWidget(this);
    textures_->setObjectName("id102");
    textures_->setMinimumHeight(120);
    groups_ = new QComboBox(this);
    groups_->setObjectName("id103");
    // Named for screen readers: the lists have no caption of their own.
    textures_->setAccessibleName(QCoreApplication::translate("Textures", "Textures"));
    groups_->setAccessibleName(QCoreApplication::translate("Textures", "Texture group"));
    auto* add = new QPushButton("+", this);
    add->setObjectName("id104");
    add->setToolTip("Add the texture (Shift: save the group under a new name)");
    remove_ = new QPushButton(QString::fromUtf8("\u2014"), this);
    remove_->setObjectName("id105");
    remove_->setToolTip("Remove the texture (Shift: delete the group)");
    for (QPushButton* b : {add, remove_}) b->setFixedWidth(28);
    types_ = new QComboBox(this);
    types_->setObjectName("id106");
    types_->setAccessibleName(QCoreApplication::translate("Textures", "Texture type"));
    for (int t = 0; t < 6; ++t) types_->addItem(QCoreApplication::translate("Textures", TextureTypeName(t)));
    auto* previewButton = new QPushButton("&Preview", this);
    previewButton->setObjectName("id107");

    // The parameter controls, each with its label; a type shows only its own
    // (placed by layoutControls).
    params_ = new QGridLayout;
    params_->setHorizontalSpacing(6);
    params_->setVerticalSpacing(3);
    auto place = [&](int id, QWidget* control) {
        auto* label = new QLabel(QCoreApplication::translate("Textures", FindTextureControl(id)->label), this);
        label->setObjectName(QString("id%1").arg(id + texture_ids::kLabelOffset));
        labels_[id] = label;
        (void)control;
    };
    auto* curves = new QHBoxLayout;
    for (const TextureControl& c : TextureControls()) {
        QWidget* w = nullptr;
        switch (c.kind) {
        case K::Colour: {
            auto* swatch = new ColourButton(QString(), &ColourField(model_->edited(), c.id), this,
                                            colour_button::kNoCaption);
            swatch->setFixedSize(44, 20);
            w = swatch;
            break;
        }
        case K::Number: {
            auto* spin = new QSpinBox(this);
            spin->setRange(c.minimum, c.maximum);
            spin->setMinimumWidth(72);
            connect(spin, &QSpinBox::valueChanged, this, [this, id = c.id](int v) {
                const TextureControl* ctl = FindTextureControl(id);
                if (!loading_ && ControlVisible(*ctl, model_->edited().TextureType))
                    SetControlValue(*ctl, model_->edited(), v);
            });
            w = spin;
            break;
        }
        case K::Choice: {
            shape_ = new QComboBox(this);
            for (int s = 0; s < 4; ++s) shape_->addItem(QCoreApplication::translate("Textures", BubbleShapeName(s)));
            connect(shape_, &QComboBox::currentIndexChanged, this, [this](int s) {
                if (!loading_ && s >= 0) model_->edited().BubbleShape = s;
            });
            w = shape_;
            break;
        }
        case K::Curve: {
            auto* curve = new TransferCurve(model_->edited(), CurveChannel(c.id - texture_ids::kCurveRed), this);
            curve->setColourChooser(ChooseNamedColour);
            curve->setFixedSize(96, 72);
            w = curve;
            curves->addWidget(curve);
            break;
        }
        }
        w->setObjectName(QString("id%1").arg(c.id));
        controls_[c.id] = w;
        if (c.kind != K::Curve) place(c.id, w);
    }
    // Message 1224: a colour chosen on one curve sets that point on all three.
    for (int id : {texture_ids::kCurveRed, texture_ids::kCurveGreen, texture_ids::kCurveBlue}) {
        connect(curve(id), &TransferCurve::colourForPoint, this, [this](int index, uint32_t colour) {
            for (int other : {texture_ids::kCurveRed, texture_ids::kCurveGreen, texture_ids::kCurveBlue})
                curve(other)->setPointFromColour(index, colour);
        });
    }

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("id1");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("id2");
    auto* help = new QPushButton("Help", this);
    help->setObjectName("id9");

    auto* left = new QVBoxLayout;
    left->addWidget(previewBox_);
    left->addWidget(textures_, 1);
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(groups_, 1);
    groupRow->addWidget(add);
    groupRow->addWidget(remove_);
    auto* right = new QVBoxLayout;
    right->addLayout(groupRow);
    right->addWidget(types_);
    right->addLayout(params_);
    right->addLayout(curves);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(previewButton);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &TextureBox::accept);
    connect(cancel, &QPushButton::clicked, this, &TextureBox::reject);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, "MATERIALTEXTURE"); });
    connect(previewButton, &QPushButton::clicked, this, &TextureBox::refreshPreview);
    connect(add, &QPushButton::clicked, this, &TextureBox::plus);
    connect(remove_, &QPushButton::clicked, this, &TextureBox::minus);
    connect(types_, &QComboBox::activated, this, &TextureBox::typeChosen);
    connect(groups_, &QComboBox::activated, this, &TextureBox::groupChosen);
    q::OnRowChosen(textures_, this, [this](int row) {
        if (loading_ || row < 0) return;
        model_->select(row);
        showTexture();
        refreshPreview();
    });
    connect(textures_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { renameEntry(textures_->row(item)); });
}

TransferCurve* TextureBox::curve(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : static_cast<TransferCurve*>(it->second);
}

void TextureBox::fillGroups() {
    loading_ = true;
    groups_->clear();
    for (const std::string& g : model_->groups()) groups_->addItem(q::Q(g));
    groups_->setCurrentIndex(model_->currentGroupIndex());
    loading_ = false;
}

void TextureBox::fillTextures() {
    loading_ = true;
    textures_->clear();
    for (const TextureItem& item : model_->items()) textures_->addItem(q::Q(item.name));
    textures_->setCurrentRow(model_->selected());
    remove_->setEnabled(model_->canRemove());
    loading_ = false;
}

void TextureBox::showTexture() {
    loading_ = true;
    const TextureParams& p = model_->edited();
    types_->setCurrentIndex(p.TextureType >= 0 && p.TextureType < 6 ? p.TextureType : -1);
    for (const TextureControl& c : TextureControls()) {
        QWidget* w = controls_[c.id];
        const bool visible = ControlVisible(c, p.TextureType);
        w->setVisible(visible);
        if (labels_.count(c.id)) labels_[c.id]->setVisible(visible);
        if (c.kind == K::Number) static_cast<QSpinBox*>(w)->setValue(ControlValue(c, p));
        else if (c.kind == K::Choice) shape_->setCurrentIndex(p.BubbleShape >= 0 && p.BubbleShape < 4 ? p.BubbleShape : -1);
        w->update();
    }
    remove_->setEnabled(model_->canRemove());
    layoutControls();
    loading_ = false;
}

void TextureBox::layoutControls() {
    // The shown controls in columns (three when there are many), in the order of their identifiers.
    for (const auto& [id, label] : labels_) {
        params_->removeWidget(label);
        params_->removeWidget(controls_[id]);
    }
    std::vector<int> shown;
    for (const auto& [id, label] : labels_)
        if (!controls_[id]->isHidden()) shown.push_back(id);
    const int columns = shown.size() > 10 ? 3 : 2;
    const int rows = (int(shown.size()) + columns - 1) / columns;
    for (int i = 0; i < int(shown.size()); ++i) {
        const int row = i % std::max(rows, 1), column = i / std::max(rows, 1);
        params_->addWidget(labels_[shown[size_t(i)]], row, column * 2, Qt::AlignRight);
        params_->addWidget(controls_[shown[size_t(i)]], row, column * 2 + 1, Qt::AlignLeft);
    }
}

void TextureBox::typeChosen(int type) {
    model_->setType(type);
    showTexture();
    refreshPreview();
}

void TextureBox::groupChosen(int index) {
    if (index < 0 || index >= int(model_->groups().size())) return;
    model_->chooseGroup(model_->groups()[size_t(index)]);
    fillGroups();
    fillTextures();
}

void TextureBox::renameEntry(int row) {
    if (row < 0 || row >= int(model_->items().size()) || !model_->mayRename()) return;
    if (auto name = AskName(this, model_->items()[size_t(row)].name); name && model_->rename(row, *name))
        fillTextures();
}

void TextureBox::plus() {
    if (q::CurrentKeyModifiers().shift) {
        if (auto name = AskName(this, "Untitled"); name && model_->saveAsGroup(*name)) {
            fillGroups();
            fillTextures();
        }
        return;
    }
    if (model_->add()) fillTextures();
}

void TextureBox::minus() {
    if (q::CurrentKeyModifiers().shift) {
        if (model_->deleteGroup()) {
            fillGroups();
            fillTextures();
        }
        return;
    }
    if (model_->removeSelected()) {
        fillTextures();
        showTexture();
        refreshPreview();
    }
}

void TextureBox::accept() {
    if (busy_) return;
    if (model_->accept()) QDialog::accept();
}

void TextureBox::reject() {
    // A preview still being made is waited for: the generators are not shared.
    joinWorker();
    QDialog::reject();
}

void TextureBox::setBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w == previewBox_ || !w->isWidgetType() || w->parentWidget() != this) continue;
        w->setEnabled(!busy);
    }
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
        remove_->setEnabled(model_->canRemove());
    }
}

void TextureBox::refreshPreview() {
    if (busy_) {
        again_ = true;
        return;
    }
    const int w = previewBox_->width() - 4, h = previewBox_->height() - 4;
    if (w < 1 || h < 1) return;
    TextureParams p = model_->edited();
    p.SetOutputSize(w, h);
    joinWorker();
    setBusy(true);
    pending_ = std::make_shared<Pending>();
    worker_ = std::thread([this, p, pending = pending_] {
        DibHandle image = GenerateTexture(p);
        {
            std::lock_guard<std::mutex> hold(pending->lock);
            pending->image = image;
        }
        QMetaObject::invokeMethod(this, &TextureBox::previewDone, Qt::QueuedConnection);
    });
}

void TextureBox::previewDone() {
    joinWorker();
    if (pending_) {
        std::lock_guard<std::mutex> hold(pending_->lock);
        preview_.reset(pending_->image);
        pending_->image = nullptr;
    }
    pending_.reset();
    setBusy(false);
    previewBox_->update();
    if (again_) {
        again_ = false;
        refreshPreview();
    }
}

void TextureBox::joinWorker() {
    if (worker_.joinable()) worker_.join();
}

void TextureBox::waitForPreview() {
    QApplication::processEvents();
    while (busy_ || worker_.joinable()) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool RunTextureBox(QWidget* owner, TextureParams& texture) {
    if (TextureBox* open = TextureBox::openBox()) {
        open->raise();
        open->activateWindow();
        return false;
    }
    TextureBox box(owner, texture);
    if (box.exec() != QDialog::Accepted) return false;
    texture = box.edited();
    return true;
}

bool EditTextureMaterial(QWidget* owner, MemHandle material) {
    if (MemSize(material) < kMaterialRecordSize) return false;
    TextureParams texture;
    {
        q::Locked<MaterialRecord> m(material);
        if (!m) return false;
        texture = MaterialTexture(*m.get());
    }
    if (!RunTextureBox(owner, texture)) return false;
    q::Locked<MaterialRecord> m(material);
    if (!m) return false;
    SetMaterialTexture(*m.get(), texture);
    return true;
}
