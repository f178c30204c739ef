// The music dialog ("MusicBox"): the two play switches, the owner-drawn list of the
// Music folder whose selected entries are the playlist, preview, adding and deleting
// files, the delay between songs.
#pragma once
#include <QDialog>
#include <QSet>
#include <functional>
#include <optional>
#include <string>

#include "sound/musicbox.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace q::sound {

class MusicEndpoint;

class MusicBox : public QDialog {
    Q_OBJECT
public:
    explicit MusicBox(QWidget* owner);
    ~MusicBox() override;

    QListWidget* list() const { return list_; }
    const MusicBoxModel& model() const { return model_; }
    // The context menu's commands on entry `row` (-1: none): 104 play, 105 silence,
    // 107 add, 108 delete.
    void runCommand(int command, int row);

    // Ends the dialog; every way of closing it stops the music.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    void ok();
    void play(int row);
    void silence();
    void add();
    void remove(int row);
    void step(int delta);

    MusicBoxModel model_;
    QSet<QString> unplayable_;  // shown names of the entries that cannot play
    MusicEndpoint* endpoint_;
    QCheckBox *visible_, *saver_;
    QListWidget* list_;
    QLineEdit* delay_;
    QPushButton *ok_, *silence_;
    UpDownRange range_;
};

// Runs the dialog; 1 after OK, 0 otherwise.
int RunMusicBox(QWidget* owner);

// Tests and scripts can answer "Add..." without the file dialog: the hook gets the
// starting folder and the filter index and returns the chosen file and filter index.
struct MusicChoice {
    std::string path;
    int filterIndex = 1;
};
using MusicFileChooser = std::function<std::optional<MusicChoice>(const std::string& folder, int filterIndex)>;
void SetMusicFileChooser(MusicFileChooser chooser);

}  // namespace q::sound
