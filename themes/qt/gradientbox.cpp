#include "themes/qt/gradientbox.h"

#include <QLabel>
#include <vector>
#include <algorithm>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <cstddef>
#include <cstring>

#include "dialogs/help.h"
#include "dialogs/messages.h"
#include "imaging/qt/colourchooser.h"
#include "imaging/qt/dibdraw.h"
#include "themes/theme_dialogs.h"

// The preview (control 105): the gradient at its size less 2 pixels a side.
class GradientPreview : public QWidget {
public:
    GradientPreview(GradientBox* box) : QWidget(box), box_(box) { setObjectName("id105"); }
    void invalidate() {
        image_.reset();
        update();
    }
    bool hasImage() const { return bool(image_); }
    bool rubberBand() const { return band_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect inner = rect().adjusted(2, 2, -2, -2);
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        if (!image_ && inner.width() > 0 && inner.height() > 0) {
            MaterialRecord copy;
            std::memcpy(&copy, box_->material(), sizeof copy);
            copy.renderRect = DibRect{0, 0, inner.width(), inner.height()};
            image_.reset(RenderGradient(copy));
        }
        if (image_) DrawDib(p, inner.left(), inner.top(), image_.get());
        if (band_) {
            // Inverting, so the line shows on every colour.
            p.setCompositionMode(QPainter::RasterOp_NotDestination);
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(rect().center(), bandEnd_);
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        dragging_ = true;
        drag(e->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (dragging_) drag(e->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !dragging_) return;
        dragging_ = false;
        band_ = false;
        box_->endDrag();
        update();
    }

private:
    void drag(QPoint at) {
        const int type = box_->material()->gradientType;
        band_ = type == kGradientLinear || type == kGradientConical;
        bandEnd_ = at;
        box_->dragTo(at, size());
        update();
    }
    GradientBox* box_;
    q::Block image_;
    bool dragging_ = false, band_ = false;
    QPoint bandEnd_;
};

namespace {

// Buttons 101..104 and the gradient type each stands for.
constexpr int kTypeOfButton[4] = {kGradientLinear, kGradientRectangular, kGradientElliptical, kGradientConical};
const char* const kTypeNames[4] = {"Linear", "Rectangular", "Elliptical", "Conical"};

class TypeButton : public QPushButton {
public:
    TypeButton(QWidget* parent, int type, const MaterialRecord* m) : QPushButton(parent), type_(type), m_(m) {
        setToolTip(kTypeNames[type == kGradientLinear ? 0 : type == kGradientRectangular ? 1
                              : type == kGradientElliptical ? 2 : 3]);
    }

protected:
    // The row of kinds is walked with the arrow keys; the caption's key reaches its first.
    void keyPressEvent(QKeyEvent* e) override {
        const int step = e->key() == Qt::Key_Left || e->key() == Qt::Key_Up     ? -1
                         : e->key() == Qt::Key_Right || e->key() == Qt::Key_Down ? 1
                                                                                 : 0;
        if (!step) return QPushButton::keyPressEvent(e);
        std::vector<TypeButton*> row;
        for (QObject* o : parentWidget()->children())
            if (auto* b = dynamic_cast<TypeButton*>(o)) row.push_back(b);
        const auto at = std::find(row.begin(), row.end(), this) - row.begin();
        const auto next = at + step;
        if (next >= 0 && next < std::ptrdiff_t(row.size())) row[size_t(next)]->setFocus(Qt::TabFocusReason);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const bool pressed = isDown() || m_->gradientType == type_;
        const QPalette& pal = palette();
        p.fillRect(rect(), pal.color(QPalette::Button));
        QRect icon = rect().adjusted(5, 5, -5, -5);
        if (pressed) icon.translate(1, 1);
        const QPointF c = QRectF(icon).center();
        switch (type_) {
        case kGradientLinear: {
            QLinearGradient g(icon.topLeft(), icon.topRight());
            g.setColorAt(0, Qt::black);
            g.setColorAt(1, Qt::white);
            p.fillRect(icon, g);
            break;
        }
        case kGradientElliptical: {
            QRadialGradient g(c, icon.width() / 2.0);
            g.setColorAt(0, Qt::black);
            g.setColorAt(1, Qt::white);
            p.fillRect(icon, g);
            break;
        }
        case kGradientRectangular: {
            const int steps = icon.width() / 2;
            for (int i = 0; i < steps; ++i) {
                const int v = 255 - 255 * i / std::max(steps - 1, 1);
                p.fillRect(icon.adjusted(i, i, -i, -i), QColor(v, v, v));
            }
            break;
        }
        default: {
            QConicalGradient g(c, 180);
            g.setColorAt(0, Qt::black);
            g.setColorAt(0.5, Qt::white);
            g.setColorAt(1, Qt::black);
            p.fillRect(icon, g);
            break;
        }
        }
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.setPen(pressed ? pal.color(QPalette::Shadow) : pal.color(QPalette::Light));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(pressed ? pal.color(QPalette::Light) : pal.color(QPalette::Shadow));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        if (hasFocus()) {
            // Dots over a solid line of the face: it shows over the gradient's picture too.
            p.setPen(QPen(pal.color(QPalette::Button), 1));
            p.drawRect(r.adjusted(2, 2, -2, -2));
            p.setPen(QPen(pal.color(QPalette::ButtonText), 1, Qt::DotLine));
            p.drawRect(r.adjusted(2, 2, -2, -2));
        }
    }

private:
    int type_;
    const MaterialRecord* m_;
};

QLabel* Label(QWidget* parent, const QString& text, QRect at, int id = 0) {
    auto* l = new QLabel(text, parent);
    if (id) l->setObjectName(QString("id%1").arg(id));
    l->setGeometry(at);
    return l;
}

QSpinBox* Spin(QWidget* parent, int id, QRect at) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString("id%1").arg(id));
    s->setGeometry(at);
    return s;
}

// The address of a 32-bit field of the locked record.
void* Field(MaterialRecord* m, size_t offset) { return reinterpret_cast<unsigned char*>(m) + offset; }

}  // namespace

GradientBox::GradientBox(QWidget* owner, MemHandle material) : QDialog(owner), m_(material) {
    setObjectName("GradientBox");
    setWindowTitle("Gradient");
    DialogColours(this);
    setFixedSize(440, 252);
    MaterialRecord* m = m_.get();

    Label(this, "Type:", QRect(12, 10, 150, 16));
    for (int i = 0; i < 4; ++i) {
        types_[i] = new TypeButton(this, kTypeOfButton[i], m);
        types_[i]->setObjectName(QString("id%1").arg(101 + i));
        types_[i]->setGeometry(12 + i * 44, 28, 40, 40);
        const int type = kTypeOfButton[i];
        connect(types_[i], &QPushButton::clicked, this, [this, type] { setType(type); });
    }
    start_ = new ColourButton("Start color:", nullptr, this);
    start_->setObjectName("id106");
    start_->setGeometry(12, 80, 82, 40);
    start_->setColour(m->startColour);
    end_ = new ColourButton("End color:", nullptr, this);
    end_->setObjectName("id107");
    end_->setGeometry(100, 80, 82, 40);
    end_->setColour(m->endColour);
    connect(start_, &ColourButton::colourChosen, this, [this](uint32_t c) {
        m_->startColour = c;
        edited();
    });
    connect(end_, &ColourButton::colourChosen, this, [this](uint32_t c) {
        m_->endColour = c;
        edited();
    });

    Label(this, "Rotation:", QRect(12, 136, 96, 20));
    rotation_ = Spin(this, 109, QRect(112, 134, 70, 24));
    Label(this, "Center X (%):", QRect(12, 166, 96, 20), 115);
    centreX_ = Spin(this, 111, QRect(112, 164, 70, 24));
    Label(this, "Center Y (%):", QRect(12, 196, 96, 20), 116);
    centreY_ = Spin(this, 113, QRect(112, 194, 70, 24));
    binder_.bind(rotation_, q::bind::kNumericEdit, Field(m, offsetof(MaterialRecord, rotation)),
                 q::FormatSpinRange({-360, 360, 0}));
    binder_.bind(centreX_, q::bind::kNumericEdit, Field(m, offsetof(MaterialRecord, centreX)),
                 q::FormatSpinRange({-50, 50, 0}));
    binder_.bind(centreY_, q::bind::kNumericEdit, Field(m, offsetof(MaterialRecord, centreY)),
                 q::FormatSpinRange({-50, 50, 0}));
    for (QSpinBox* s : {rotation_, centreX_, centreY_})
        connect(s, &QSpinBox::valueChanged, this, [this] {
            // The values a dialog sets itself up with are not edits.
            if (!isVisible()) return;
            binder_.writeBack();
            edited();
        });

    preview_ = new GradientPreview(this);
    preview_->setGeometry(200, 10, 228, 196);

    auto button = [this](const char* text, int id, int x) {
        auto* b = new OwnerButton(text, this);
        b->setObjectName(QString("id%1").arg(id));
        b->setGeometry(x, 218, 72, 24);
        return b;
    };
    auto* ok = button("OK", 1, 200);
    auto* cancel = button("Cancel", 2, 278);
    auto* help = button("Help", 9, 356);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, "MATERIALGRADIENT"); });
    enableControls();
    CentreOnScreen(this);
}

GradientBox::~GradientBox() { binder_.writeBack(); }

void GradientBox::edited() {
    preview_->invalidate();
}

void GradientBox::enableControls() {
    const q::GradientControls on = q::EnabledGradientControls(m_->gradientType);
    rotation_->setEnabled(on.rotation);
    centreX_->setEnabled(on.centre);
    centreY_->setEnabled(on.centre);
    for (QPushButton* b : types_) b->update();
}

void GradientBox::setType(int type) {
    if (type < 0 || type > 3) return;
    m_->gradientType = type;
    enableControls();
    edited();
}

void GradientBox::dragTo(QPoint at, QSize size) {
    const int type = m_->gradientType;
    if (type == kGradientLinear || type == kGradientConical)
        rotation_->setValue(q::RotationFromDrag(at.x() - size.width() / 2, at.y() - size.height() / 2));
    if (type != kGradientLinear) {
        centreX_->setValue(q::CentreFromDrag(at.x(), size.width()));
        centreY_->setValue(q::CentreFromDrag(at.y(), size.height()));
    }
}

void GradientBox::endDrag() { preview_->update(); }

bool RunGradientBox(QWidget* owner, MemHandle material) {
    if (MemSize(material) < kMaterialRecordSize) return false;
    GradientBox box(owner, material);
    return box.exec() == QDialog::Accepted;
}
