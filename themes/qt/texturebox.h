// "TextureBox": the texture editor. The edited texture's preview, the textures of
// the current group, the type list and the controls of that type; "+" / "-" add
// and remove entries (with Shift: save the group under a new name / delete it).
// Only one can be open at a time.
#pragma once
#include <QDialog>
#include <QPushButton>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/dib_layout.h"
#include "platform/memblock.h"
#include "themes/texturebox_model.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QSpinBox;
class TransferCurve;

class TextureBox : public QDialog {
    Q_OBJECT
public:
    TextureBox(QWidget* owner, const TextureParams& texture);
    ~TextureBox() override;
    TextureBoxModel& model() { return *model_; }
    const TextureParams& edited() const { return model_->edited(); }

    // The editor now open, if any.
    static TextureBox* openBox();

    // "+" and "-" as their buttons run them (Shift read at the time).
    void plus();
    void minus();
    void accept() override;
    void reject() override;

    // Generates the preview off the user-interface thread; the other controls are
    // disabled and the pointer is busy until it is there.
    void refreshPreview();
    bool previewBusy() const { return busy_; }
    // Waits (running the event loop) until the preview is made.
    void waitForPreview();
    DibHandle previewImage() const { return preview_.get(); }
    TransferCurve* curve(int id) const;
    // Shows every control from the edited texture and only those of its type.
    void showTexture();

private:
    struct Pending;
    void build();
    void fillGroups();
    void fillTextures();
    void layoutControls();
    void setBusy(bool busy);
    void previewDone();
    void joinWorker();
    void typeChosen(int type);
    void groupChosen(int index);
    void renameEntry(int row);

    std::unique_ptr<TextureBoxModel> model_;
    QWidget* previewBox_ = nullptr;
    QListWidget* textures_ = nullptr;
    QComboBox* groups_ = nullptr;
    QComboBox* types_ = nullptr;
    QComboBox* shape_ = nullptr;
    QPushButton* remove_ = nullptr;
    QGridLayout* params_ = nullptr;
    std::map<int, QWidget*> controls_;  // by identifier: swatches, spin boxes, curves, the shape list
    std::map<int, QLabel*> labels_;
    q::Block preview_;
    std::thread worker_;
    std::shared_ptr<Pending> pending_;
    bool busy_ = false;
    bool again_ = false;
    bool loading_ = false;
};

// Runs the editor on a copy of `texture`; on OK the edited texture is copied back
// and the result is true. While one editor is open another is not started.
bool RunTextureBox(QWidget* owner, TextureParams& texture);
// The editor of a Texture material: its TextureParams, edited as above.
bool EditTextureMaterial(QWidget* owner, MemHandle material);
