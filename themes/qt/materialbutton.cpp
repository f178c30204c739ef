#include "themes/qt/materialbutton.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <cstring>
#include <map>
#include <memory>

#include "dialogs/messages.h"
#include "imaging/qt/colourchooser.h"
#include "imaging/qt/dibdraw.h"
#include "themes/material.h"
#include "themes/qt/gradientbox.h"
#include "themes/qt/matrixbox.h"
#include "themes/qt/texturebox.h"
#include "themes/tilegroup.h"

namespace {

constexpr uint32_t kPreviewPressed = 1, kArrowPressed = 2;
const char* const kKindNames[] = {"Simple", "Gradient", "Texture", "Tile"};

bool EditSimple(QWidget* owner, MemHandle material) {
    uint32_t colour = 0;
    {
        q::Locked<MaterialRecord> m(material);
        if (!m) return false;
        colour = m->simpleColour;
    }
    if (!ChooseNamedColour(owner, colour)) return false;
    q::Locked<MaterialRecord> m(material);
    if (!m) return false;
    m->simpleColour = colour;
    return true;
}

std::map<int, MaterialEditor>& Editors() {
    static std::map<int, MaterialEditor> editors = {
        {kMaterialSimple, EditSimple},
        {kMaterialGradient, [](QWidget* owner, MemHandle m) { return RunGradientBox(owner, m); }},
        {kMaterialTexture, EditTextureMaterial},
        {kMaterialTile, EditTileMaterial},
    };
    return editors;
}

// A one-pixel edge of two shades: raised, or sunken while pressed.
void DrawEdge(QPainter& p, const QRect& r, bool sunken, const QPalette& pal) {
    const QColor light = pal.color(QPalette::Light), dark = pal.color(QPalette::Dark),
                 shadow = pal.color(QPalette::Shadow), mid = pal.color(QPalette::Midlight);
    auto frame = [&](const QRect& f, const QColor& tl, const QColor& br) { PaintEdge(p, f, tl, br); };
    if (sunken) {
        frame(r, shadow, light);
        frame(r.adjusted(1, 1, -1, -1), dark, mid);
    } else {
        frame(r, light, shadow);
        frame(r.adjusted(1, 1, -1, -1), mid, dark);
    }
}

}  // namespace

void SetMaterialEditor(int kind, MaterialEditor editor) {
    if (editor) Editors()[kind] = std::move(editor);
    else Editors().erase(kind);
}

bool HasMaterialEditor(int kind) { return Editors().count(kind) != 0; }

MaterialButton::MaterialButton(QWidget* parent) : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, [this] {
        // From the keyboard (space): the same as a click on the preview.
        QMetaObject::invokeMethod(this, &MaterialButton::edit, Qt::QueuedConnection);
    });
}

MaterialButton::~MaterialButton() { releaseMaterial(); }

void MaterialButton::releaseMaterial() {
    if (material_ && MemSize(material_) >= kMaterialRecordSize) {
        q::Locked<MaterialRecord> m(material_);
        if (m) {
            m->preview = MemFree(m->preview);
            m->tile.image = MemFree(m->tile.image);
        }
    }
    material_ = nullptr;
    update();
}

void MaterialButton::setMaterial(MemHandle material) {
    material_ = MemSize(material) >= kMaterialRecordSize ? material : nullptr;
    if (material_) {
        LoadMaterialTile(material_);
        renderPreview();
    }
    update();
}

MemHandle MaterialButton::copyMaterial() const {
    if (!material_) return nullptr;
    q::Locked<MaterialRecord> src(material_);
    if (!src) return nullptr;
    MemHandle h = MemAlloc(kMaterialRecordSize);
    q::Locked<MaterialRecord> dst(h);
    if (!dst) return MemFree(h);
    std::memcpy(dst.get(), src.get(), kMaterialRecordSize);
    dst->preview = nullptr;
    dst->tile.index = 0;
    dst->tile.image = nullptr;
    return h;
}

QRect MaterialButton::previewArea() const { return QRect(0, 0, std::max(width() - kArrowWidth, 0), height()); }
QRect MaterialButton::arrowArea() const { return QRect(width() - kArrowWidth, 0, kArrowWidth, height()); }

bool MaterialButton::renderPreview() {
    if (!material_) return false;
    const QRect area = previewArea().adjusted(2, 2, -2, -2);
    if (area.width() <= 0 || area.height() <= 0) return false;
    DibHandle image = renderMaterial(material_, area.width(), area.height());
    if (!image) return false;
    q::Locked<MaterialRecord> m(material_);
    if (!m) {
        MemFree(image);
        return false;
    }
    MemFree(m->preview);
    m->preview = image;
    update();
    return true;
}

int MaterialButton::kind() const {
    q::Locked<MaterialRecord> m(material_);
    return m ? m->kind : -1;
}

uint32_t MaterialButton::pressState() const {
    q::Locked<MaterialRecord> m(material_);
    return m ? m->pressState : 0;
}

void MaterialButton::setPressState(uint32_t bits) {
    q::Locked<MaterialRecord> m(material_);
    if (m) m->pressState = bits;
    update();
}

QMenu* MaterialButton::buildKindMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName("materialKindMenu");
    const int current = kind();
    for (int k = 0; k < 4; ++k) {
        QAction* a = menu->addAction(kKindNames[k]);
        a->setData(100 + k);
        a->setCheckable(true);
        a->setChecked(k == current);
        a->setEnabled(HasMaterialEditor(k));
    }
    return menu;
}

void MaterialButton::showKindMenu() {
    if (!material_) return;
    std::unique_ptr<QMenu> menu(buildKindMenu(this));
    if (QAction* chosen = menu->exec(mapToGlobal(QPoint(0, height())))) chooseKind(chosen->data().toInt() - 100);
}

void MaterialButton::chooseKind(int kind) {
    if (!material_ || kind < 0 || kind > 3) return;
    {
        q::Locked<MaterialRecord> m(material_);
        if (!m) return;
        m->kind = kind;
    }
    if (kind == kMaterialTile) LoadMaterialTile(material_);
    renderPreview();
    update();
    emit materialChanged(kind);
}

void MaterialButton::edit() {
    if (!material_) return;
    const int k = kind();
    if (auto it = Editors().find(k); it != Editors().end()) {
        // The editor may run a dialog of its own; keep a copy of the function meanwhile.
        MaterialEditor editor = it->second;
        if (editor(window(), material_)) renderPreview();
    }
    emit materialChanged(kind());
}

void MaterialButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const uint32_t pressed = pressState();
    const QRect preview = previewArea(), arrow = arrowArea();
    p.fillRect(rect(), pal.color(QPalette::Button));
    {
        q::Locked<MaterialRecord> m(material_);
        if (m && m->preview) DrawDib(p, preview.left() + 2, preview.top() + 2, m->preview);
    }
    DrawEdge(p, preview.adjusted(0, 0, -1, -1), pressed & kPreviewPressed, pal);
    DrawEdge(p, arrow.adjusted(0, 0, -1, -1), pressed & kArrowPressed, pal);
    // The separator and the arrow.
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(arrow.left(), arrow.top() + 3, arrow.left(), arrow.bottom() - 3);
    const QColor ink = isEnabled() ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Disabled, QPalette::Text);
    const int cx = arrow.center().x() + ((pressed & kArrowPressed) ? 1 : 0);
    const int cy = arrow.center().y() + ((pressed & kArrowPressed) ? 1 : 0);
    const QPoint triangle[3] = {QPoint(cx - 4, cy - 2), QPoint(cx + 4, cy - 2), QPoint(cx, cy + 2)};
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(triangle, 3);
    if (hasFocus()) {
        // Dots over a solid line of the face: it shows on any material.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(pal.color(QPalette::Button), 1));
        p.drawRect(preview.adjusted(3, 3, -4, -4));
        p.setPen(QPen(pal.color(QPalette::ButtonText), 1, Qt::DotLine));
        p.drawRect(preview.adjusted(3, 3, -4, -4));
    }
}

void MaterialButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !material_) return QPushButton::mousePressEvent(e);
    setFocus(Qt::MouseFocusReason);
    setPressState(arrowArea().contains(e->position().toPoint()) ? kArrowPressed : kPreviewPressed);
    e->accept();  // the widget has the mouse until the button comes up
}

void MaterialButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !material_) return QPushButton::mouseReleaseEvent(e);
    const uint32_t pressed = pressState();
    setPressState(0);
    e->accept();
    if (!rect().contains(e->position().toPoint())) return;
    if (pressed & kArrowPressed) QMetaObject::invokeMethod(this, &MaterialButton::showKindMenu, Qt::QueuedConnection);
    else if (pressed & kPreviewPressed) QMetaObject::invokeMethod(this, &MaterialButton::edit, Qt::QueuedConnection);
}

void MaterialButton::resizeEvent(QResizeEvent* e) {
    QPushButton::resizeEvent(e);
    renderPreview();
}
