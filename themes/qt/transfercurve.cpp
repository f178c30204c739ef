#include "themes/qt/transfercurve.h"

#include <QMouseEvent>
#include <QPainter>

TransferCurve::TransferCurve(TextureParams& params, CurveChannel channel, QWidget* parent)
    : QWidget(parent), params_(params), channel_(channel) {
    setMinimumSize(72, 64);
    setCursor(Qt::CrossCursor);
}

void TransferCurve::setPointFromColour(int index, uint32_t colour) {
    SetCurvePoint(params_, channel_, index, colour);
    update();
}

void TransferCurve::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const CurveArea a = area();
    p.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
    p.drawRect(QRect(a.left, a.top, a.width(), a.height()));
    static const QColor kInk[] = {QColor(200, 0, 0), QColor(0, 150, 0), QColor(0, 0, 210)};
    const QColor ink = kInk[int(channel_)];
    const auto& v = CurveValues(params_, channel_);
    QPointF points[4];
    for (int i = 0; i < 4; ++i) points[i] = QPointF(CurvePointX(a, i), CurvePointY(a, v[size_t(i)]));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.5));
    p.drawPolyline(points, 4);
    p.setBrush(ink);
    for (const QPointF& pt : points) p.drawRect(QRectF(pt.x() - 2.5, pt.y() - 2.5, 5, 5));
}

void TransferCurve::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    dragging_ = CurvePointAt(area(), CurveValues(params_, channel_), at.x(), at.y());
}

void TransferCurve::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ < 0 || !(event->buttons() & Qt::LeftButton)) return;
    CurveValues(params_, channel_)[size_t(dragging_)] = CurveValueAt(area(), event->position().toPoint().y());
    update();
    emit edited();
}

void TransferCurve::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = -1;
}

void TransferCurve::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        ResetCurve(params_, channel_);
        update();
        emit edited();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    const int index = CurvePointAt(area(), CurveValues(params_, channel_), at.x(), at.y());
    dragging_ = -1;
    if (index < 0 || !chooser_) return;
    uint32_t colour = CurveColourAt(params_, index);
    if (chooser_(this, colour)) emit colourForPoint(index, colour);
}
