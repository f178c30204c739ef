// The transfer-curve controls of the texture editor (525 red, 526 green, 527
// blue): one channel's four points, dragged with the left button; a right double
// click resets the channel, a left double click on a point chooses a colour that
// sets that point in all three channels.
#pragma once
#include <QWidget>
#include <functional>

#include "themes/transfer_curve.h"

class TransferCurve : public QWidget {
    Q_OBJECT
public:
    // Edits `params` (the editor's texture) in place.
    TransferCurve(TextureParams& params, CurveChannel channel, QWidget* parent = nullptr);
    CurveChannel channel() const { return channel_; }
    CurveArea area() const { return CurveArea::OfClient(width(), height()); }

    // What message 1224 does: the point `index` of this channel from its channel of `colour`.
    void setPointFromColour(int index, uint32_t colour);

    // Runs the colour chooser (the editor sets it); true when a colour was chosen.
    using ColourChooser = std::function<bool(QWidget* owner, uint32_t& colour)>;
    void setColourChooser(ColourChooser chooser) { chooser_ = std::move(chooser); }

signals:
    // A colour was chosen for point `index`: every curve takes its channel of it.
    void colourForPoint(int index, uint32_t colour);
    void edited();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TextureParams& params_;
    CurveChannel channel_;
    ColourChooser chooser_;
    int dragging_ = -1;
};
