// "GradientBox": edits a gradient material in place, with a live preview that can
// be dragged to set the rotation and the centre.
#pragma once
#include <QDialog>
#include <QPointer>

#include "platform/memblock.h"
#include "themes/material.h"
#include "themes/qt/controlbinder.h"

class QSpinBox;
class ColourButton;
class GradientPreview;

class GradientBox : public QDialog {
    Q_OBJECT
public:
    // The material stays locked while the dialog runs and is changed at once by
    // every control: Cancel keeps the changes, it only tells the caller not to
    // render again.
    GradientBox(QWidget* owner, MemHandle material);
    ~GradientBox() override;

    MaterialRecord* material() const { return m_.get(); }
    void setType(int type);
    // A drag in the preview to (x, y) of a preview of that size.
    void dragTo(QPoint pointer, QSize previewSize);
    void endDrag();
    GradientPreview* preview() const { return preview_; }

private:
    void edited();
    void enableControls();

    q::Locked<MaterialRecord> m_;
    ControlBinder binder_;
    QPushButton* types_[4];
    ColourButton *start_, *end_;
    QSpinBox *rotation_, *centreX_, *centreY_;
    GradientPreview* preview_;
};

// Runs the box on the material; true on OK.
bool RunGradientBox(QWidget* owner, MemHandle material);
