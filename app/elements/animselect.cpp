#include "app/elements/animselect.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include "config/paths.h"
#include "config/settings.h"
#include "app/elements/animlist.h"
#include "dialogs/help.h"
#include "dialogs/messages.h"
#include "dialogs/qtext.h"
#include "imaging/qt/imageopen.h"
#include "platform/files.h"

namespace q::elements {


// ---- preview -------------------------------------------------------------------

AnimPreviewBox::AnimPreviewBox(QWidget* owner, MainState* state, const std::string& fileName)
    : QDialog(owner), state_(state) {
    setObjectName("AnimPreviewBox");
    setWindowTitle("Preview");
    anim_ = new AnimationElement(this, this);
    anim_->move(0, 0);
    anim_->loadAnimation(fileName);
    setFixedSize(anim_->size());
    CentreOnScreen(this);
}

void AnimPreviewBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) accept();
    else QDialog::mousePressEvent(event);
}

void AnimPreviewBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) accept();
    else QDialog::keyPressEvent(event);
}

// ---- selection -------------------------------------------------------------------

SelectAnimBox::SelectAnimBox(QWidget* owner, MainState* state) : QDialog(owner), state_(state) {
    setObjectName("SelectAnimBox");
    setWindowTitle("Select Animation");
    DialogColours(this);
    setFixedSize(330, 220);
    list_ = new QListWidget(this);
    list_->setObjectName("id101");
    list_->setGeometry(10, 10, 200, 200);
    CaptionAbove(list_, "Animations:");
    FitEntriesToWidth(list_);
    auto button = [this](const char* text, int id, int y) { return MakeButton(this, text, id, 220, y, 100); };
    ok_ = button("OK", 1, 10);
    auto* cancel = button("Cancel", 2, 40);
    preview_ = button("Preview", 102, 80);
    auto* addButton = button("Add...", 103, 110);
    delete_ = button("Delete", 104, 140);
    auto* help = button("Help", 9, 186);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(0); });
    connect(preview_, &QPushButton::clicked, this, &SelectAnimBox::preview);
    connect(addButton, &QPushButton::clicked, this, &SelectAnimBox::add);
    connect(delete_, &QPushButton::clicked, this, &SelectAnimBox::remove);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, "ANIMATION"); });
    connect(list_, &QListWidget::currentRowChanged, this, &SelectAnimBox::selectionChanged);
    // With no current animation the list may have a current row that is not selected
    // (it takes one with the focus): a click then selects without changing the row.
    connect(list_, &QListWidget::itemSelectionChanged, this, &SelectAnimBox::selectionChanged);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        if (list_->currentRow() >= 0) done(1);
    });
    const std::vector<std::string> names = ListAnimations(AnimationsPath());
    for (const std::string& n : names) list_->addItem(Q(n));
    fill(FindAnimation(names, Config().CurrentAnimation));
    CentreOnScreen(this);
}

void SelectAnimBox::fill(int select) {
    list_->setCurrentRow(select);
    if (select < 0) list_->clearSelection();
    enableButtons();
}

void SelectAnimBox::enableButtons() {
    const bool any = list_->currentRow() >= 0 && !list_->selectedItems().isEmpty();
    ok_->setEnabled(any);
    preview_->setEnabled(any);
    delete_->setEnabled(any);
}

void SelectAnimBox::selectionChanged() {
    if (QListWidgetItem* item = list_->currentItem(); item && item->isSelected() && state_)
        state_->AnimationChoice = AnimationFileName(Cp(item->text()));
    enableButtons();
}

void SelectAnimBox::preview() {
    QListWidgetItem* item = list_->currentItem();
    if (!item) return;
    AnimPreviewBox box(this, state_, AnimationFileName(Cp(item->text())));
    box.exec();
}

void SelectAnimBox::add() {
    Settings& s = Config();
    // OpenPath is a path as the file system spells it (the chosen file's folder), not display text.
    std::string source = s.OpenPath;
    int filterIndex = 1;
    if (!OpenImageFile(this, ImageOpenVariant::Animations, source, filterIndex, s.ShowFileOpenPreview)) return;
    s.OpenPath = FolderOf(source);
    AddResult r = AddAnimation(source, AnimationsPath(), [this] {
        return AskYesNo(this, "An animation by this name already exists. Do you wish to overwrite it?") == kAnswerYes;
    });
    if (r.outcome == AddOutcome::Declined) return;
    if (r.outcome == AddOutcome::AlreadyThere) {
        const QList<QListWidgetItem*> same = list_->findItems(Q(r.entry), Qt::MatchFixedString);
        if (!same.isEmpty()) fill(list_->row(same.front()));
        return;
    }
    if (r.removedOld)
        for (QListWidgetItem* old : list_->findItems(Q(r.entry), Qt::MatchFixedString)) delete old;
    if (r.outcome == AddOutcome::Failed) {
        ShowMessage(this, "There has been an error adding the selected animation.");
        enableButtons();
        return;
    }
    list_->addItem(Q(r.entry));
    fill(list_->count() - 1);
}

void SelectAnimBox::remove() {
    const int row = list_->currentRow();
    QListWidgetItem* item = list_->currentItem();
    if (!item) return;
    const std::string name = Cp(item->text());
    std::string question = "Are you sure you want to delete " + name + "?";
    if (AskYesNo(this, question) != kAnswerYes) return;
    if (!DeleteAnimation(AnimationsPath(), name)) return;
    delete list_->takeItem(row);
    fill(SelectionAfterRemoval(row, list_->count()));
}

int RunSelectAnimation(QWidget* owner, MainState* state) {
    SelectAnimBox box(owner, state);
    return box.exec() == 1 ? 1 : 0;
}

}  // namespace q::elements
