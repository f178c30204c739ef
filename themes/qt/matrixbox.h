// "MatrixBox": the tile editor. A preview of the tile repeated, the tiles of the
// current group as 48 x 48 pictures, the group list and "+" / "-" (with Shift:
// save the group under a new name / delete the group).
#pragma once
#include <QDialog>
#include <memory>

#include "platform/memblock.h"
#include "themes/matrixbox_model.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class MatrixBox : public QDialog {
    Q_OBJECT
public:
    MatrixBox(QWidget* owner, const TileLink& link);
    ~MatrixBox() override;
    MatrixBoxModel& model() { return *model_; }

    // "+" and "-", as their buttons run them (Shift read at the time).
    void plus();
    void minus();
    void accept() override;

    QListWidget* tileList() const { return list_; }
    QComboBox* groupBox() const { return groups_; }

private:
    void fill();
    void showSelection();
    void groupChosen(int index);

    std::unique_ptr<MatrixBoxModel> model_;
    QWidget* preview_;
    QListWidget* list_;
    QLabel* size_;
    QComboBox* groups_;
    QPushButton* remove_;
    bool filling_ = false;
};

// Runs the editor on a copy of `link` (with its own copy of the image); on OK the
// copy replaces `link` (its old image freed) and the result is true.
bool RunMatrixBox(QWidget* owner, TileLink& link);
// The editor of a Tile material: its tile link, edited as above.
bool EditTileMaterial(QWidget* owner, MemHandle material);
