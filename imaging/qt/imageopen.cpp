#include "imaging/qt/imageopen.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStringList>

#include "dialogs/messages.h"
#include "imaging/dib.h"
#include "imaging/qt/dibdraw.h"
#include "platform/files.h"

namespace {

constexpr int kPanelWidth = 170;
constexpr int kBoxWidth = 160, kBoxHeight = 136;
// The panel's controls sit at these heights, as in the dialog's template.
constexpr int kBoxTop = 35, kCheckTop = 180, kInfoTop = 204;

class PreviewBox : public QWidget {
public:
    PreviewBox(QWidget* parent, q::ImagePreview& preview, const int& show)
        : QWidget(parent), preview_(preview), show_(show) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Scaled once per file: a large picture is not shrunk again at every paint.
        PaintScaledPreview(p, rect(), show_ ? preview_.scaled(width(), height()) : nullptr);
    }

private:
    q::ImagePreview& preview_;
    const int& show_;
};

QStringList QtFilters(ImageOpenVariant variant) {
    QStringList out;
    for (const std::string& f : ImageOpenFilters(variant)) out << QString::fromStdString(f);
    return out;
}

}  // namespace

std::vector<std::string> ImageOpenFilters(ImageOpenVariant variant) {
    if (variant == ImageOpenVariant::Animations) return {"GIF files (*.GIF)", "All files (*)"};
    return {"JPEG files (*.jpg)", "BMP files (*.bmp)", "GIF files (*.gif)", "PCX files (*.pcx)",
            "TGA files (*.tga)",  "PNG files (*.png)", "All files (*.jpg *.bmp *.gif *.pcx *.tga *.png)"};
}

void PaintScaledPreview(QPainter& p, const QRect& box, MemHandle scaled, QRect* drawn) {
    if (drawn) *drawn = QRect();
    const QPalette pal;
    PaintEdge(p, box, true, pal);
    const QRect inner = box.adjusted(2, 2, -2, -2);
    p.fillRect(inner, pal.color(QPalette::Base));
    if (!scaled) return;
    p.save();
    p.setClipRect(inner);
    DrawDibCentred(p, box, scaled, drawn);
    p.restore();
}

void PaintImagePreview(QPainter& p, const QRect& box, MemHandle image, bool show, QRect* drawn) {
    q::Block scaled(show && image ? q::PreviewImage(image, box.width(), box.height()) : nullptr);
    PaintScaledPreview(p, box, scaled.get(), drawn);
}

ImagePreviewPanel::ImagePreviewPanel(QWidget* parent, int& showPreview) : QWidget(parent), showPreview_(showPreview) {
    setObjectName("imagePreviewPanel");
    setFixedSize(kPanelWidth, kInfoTop + 60);
    box_ = new PreviewBox(this, preview_, showPreview_);
    box_->setObjectName("id1500");
    box_->setGeometry(0, kBoxTop, kBoxWidth, kBoxHeight);
    check_ = new QCheckBox("&Preview", this);
    check_->setObjectName("id1501");
    check_->setGeometry(0, kCheckTop, kBoxWidth, 20);
    check_->setChecked(showPreview_ != 0);
    info_ = new QLabel(this);
    info_->setObjectName("id1502");
    info_->setGeometry(0, kInfoTop, kPanelWidth, 56);
    info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    info_->setTextFormat(Qt::PlainText);
    connect(check_, &QCheckBox::toggled, this, [this](bool on) {
        showPreview_ = on ? 1 : 0;
        box_->update();
    });
}

void ImagePreviewPanel::showFile(const std::string& path) {
    if (q::FileExists(path)) preview_.load(path);
    else preview_.clear();
    info_->setText(QString::fromLocal8Bit(preview_.info().c_str()));
    box_->update();
}

bool OpenImageFile(QWidget* owner, ImageOpenVariant variant, std::string& path, int& filterIndex,
                   int& showPreview, std::vector<std::string>* chosen) {
    const QStringList filters = QtFilters(variant);
    const bool animations = variant == ImageOpenVariant::Animations;
    QFileDialog dialog(owner);
    dialog.setObjectName("CommonOpenFileNameEx");
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ReadOnly, true);
    dialog.setNameFilters(filters);
    // Filter indexes count from 1; 0 (nothing stored yet) is the first as well.
    const int index = animations ? 1 : filterIndex;
    dialog.selectNameFilter(filters[index >= 1 && index <= filters.size() ? index - 1 : 0]);
    dialog.setFileMode(variant == ImageOpenVariant::PersonalDays ? QFileDialog::ExistingFiles
                                                                 : QFileDialog::ExistingFile);
    // A folder (with or without its trailing '/') is where to start; a file's folder otherwise.
    const std::string folder = q::FolderExists(path) ? path : q::FolderOf(path);
    if (!folder.empty()) dialog.setDirectory(QString::fromLocal8Bit(folder.c_str()));

    auto* panel = new ImagePreviewPanel(&dialog, showPreview);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1, Qt::AlignTop);
    QObject::connect(&dialog, &QFileDialog::currentChanged, panel,
                     [panel](const QString& file) { panel->showFile(file.toLocal8Bit().toStdString()); });
    // A name typed, or one the dialog selects itself, is previewed as well.
    if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit")) {
        QObject::connect(name, &QLineEdit::textChanged, panel, [panel, &dialog](const QString& text) {
            if (text.isEmpty() || text.contains('"')) return;  // several names: keep the last preview
            panel->showFile(QFileInfo(dialog.directory(), text).absoluteFilePath().toLocal8Bit().toStdString());
        });
    }

    const bool ok = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (ok) {
        if (!animations) filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
        path = dialog.selectedFiles().first().toLocal8Bit().toStdString();
        if (chosen) {
            chosen->clear();
            for (const QString& f : dialog.selectedFiles()) chosen->push_back(f.toLocal8Bit().toStdString());
        }
    }
    if (owner) {
        owner->update();
        if (QWidget* top = owner->window(); top != owner) top->update();
    }
    return ok;
}
