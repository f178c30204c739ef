// The animation selection dialog ("SelectAnimBox") and its preview ("AnimPreviewBox").
#pragma once
#include <QDialog>

#include "app/elements/elements.h"

class QListWidget;
class QPushButton;

namespace q::elements {

class AnimPreviewBox : public QDialog, public ElementHost {
    Q_OBJECT
public:
    // Plays `fileName` of the Animations folder over the main window's background.
    AnimPreviewBox(QWidget* owner, MainState* state, const std::string& fileName);
    MainState* mainState() override { return state_; }
    AnimationElement* element() const { return anim_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    MainState* state_;
    AnimationElement* anim_;
};

class SelectAnimBox : public QDialog {
    Q_OBJECT
public:
    SelectAnimBox(QWidget* owner, MainState* state);
    QListWidget* list() const { return list_; }

private:
    void fill(int select);
    void selectionChanged();
    void enableButtons();
    void preview();
    void add();
    void remove();

    MainState* state_;
    QListWidget* list_;
    QPushButton *ok_, *preview_, *delete_;
};

// Runs the dialog; 1 when OK chose an animation (its name is in AnimationChoice), else 0.
int RunSelectAnimation(QWidget* owner, MainState* state);

}  // namespace q::elements
