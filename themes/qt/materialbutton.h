// The button through which every material is chosen and edited: a preview of the
// material and, on its right, a drop-down arrow with the kinds (Simple, Gradient,
// Texture, Tile). Clicking the preview opens the editor of the material's kind.
#pragma once
#include <QPushButton>
#include <functional>

#include "platform/memblock.h"

class QMenu;

// The editor of one kind of material: edits the material in place (or a copy it
// writes back on OK) and returns true on OK. Every kind has one built in: the
// colour chooser, "GradientBox", "TextureBox" and "MatrixBox"; a kind left without
// an editor has its menu entry greyed.
using MaterialEditor = std::function<bool(QWidget* owner, MemHandle material)>;
void SetMaterialEditor(int kind, MaterialEditor editor);
bool HasMaterialEditor(int kind);

class MaterialButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kArrowWidth = 16;
    explicit MaterialButton(QWidget* parent = nullptr);
    ~MaterialButton() override;

    // Shows `material` (the button edits it, the caller keeps owning it): its tile
    // is loaded, its preview rendered. Null shows nothing.
    void setMaterial(MemHandle material);
    MemHandle material() const { return material_; }
    // A new 729-byte copy without preview, tile index or tile image; null on failure.
    MemHandle copyMaterial() const;
    // Lets go of the material: its preview and tile image are freed, the button
    // shows nothing (before the material itself is freed elsewhere).
    void releaseMaterial();

    // The kind menu (the current kind checked); the caller owns it.
    QMenu* buildKindMenu(QWidget* parent);
    void showKindMenu();
    // The material becomes of that kind (0..3); the preview follows.
    void chooseKind(int kind);
    // Opens the editor of the material's kind; the preview follows an OK.
    void edit();
    // Renders the preview at the preview area's size; false (the old one kept) on failure.
    bool renderPreview();

    QRect previewArea() const;
    QRect arrowArea() const;

signals:
    // The material changed kind or was edited (also after a cancelled edit).
    void materialChanged(int kind);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    uint32_t pressState() const;
    void setPressState(uint32_t bits);
    int kind() const;

    MemHandle material_ = nullptr;
};
