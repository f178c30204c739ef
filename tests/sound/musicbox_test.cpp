// The music dialog, offscreen, and the main window's sequencing around it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "app/music.h"
#include "config/paths.h"
#include "config/settings.h"
#include "platform/files.h"
#include "platform/system.h"
#include "sound/music.h"
#include "sound/playlist.h"
#include "sound/qt/musicbox.h"
#include "sound/qt/musicendpoint.h"
#include "sound_fixture.h"
#include "tests/support/application.h"
#include "tests/support/scratch.h"

using namespace q::sound;
using soundtest::Bytes;

namespace {


MusicBox* OpenBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<MusicBox*>(w); b && b->isVisible()) return b;
    return nullptr;
}

// Runs `act` on the dialog once the modal loop has shown it.
void WhenOpen(std::function<void(MusicBox*)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (MusicBox* b = OpenBox()) {
            poll->stop();
            poll->deleteLater();
            act(b);
        }
    });
    poll->start(10);
}

bool WaitFor(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class MusicDialog : public ::testing::Test {
protected:
    scratch::TempDir tmp_{"quellary-musicbox"};
    void SetUp() override {
        EnsureApplication();
        root_ = tmp_.path.string();
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
        soundtest::UseDiskOutput(root_ + "/output.raw");
        ASSERT_TRUE(q::MakeFolders(MusicPath()));
        Config() = Settings();
        SetPlaylistPosition(0);
        q::SetKeyModifierSource([] { return q::KeyModifiers{}; });
        Put("a.wav", soundtest::ToneWave(440, 8000, 0.05));
        for (const char* n : {"b.mid", "C.mid"}) Put(n, soundtest::Midi({60, 62, 64, 65, 67, 69, 71, 72}, 400));
    }
    void TearDown() override { q::SetKeyModifierSource({}); }
    void Put(const std::string& name, const Bytes& b) { soundtest::Write(q::JoinPath(MusicPath(), name), b); }
    std::string root_;
};

template <class W>
W* Child(QWidget* box, const char* id) {
    return box->findChild<W*>(id);
}

}  // namespace

TEST_F(MusicDialog, OpensWithTheFolderThePlaylistAndTheSettings) {
    ASSERT_TRUE(WritePlaylistFile(PlaylistPath(), {"C.mid", "a.WAV"}));
    Config().MusicScreensaver = 1;
    Config().MusicDelay = 25;
    MusicBox box(nullptr);
    EXPECT_EQ(box.objectName(), "MusicBox");
    EXPECT_EQ(box.windowTitle(), "Music");
    QListWidget* list = Child<QListWidget>(&box, "id103");
    ASSERT_TRUE(list);
    QStringList shown;
    std::vector<bool> selected;
    for (int i = 0; i < list->count(); ++i) {
        shown << list->item(i)->text();
        selected.push_back(list->item(i)->isSelected());
    }
    EXPECT_EQ(shown, (QStringList{"a.wav", "b.mid", "C.mid"}));
    EXPECT_EQ(selected, (std::vector<bool>{false, false, true}));  // "a.WAV" is not "a.wav"
    EXPECT_FALSE(Child<QCheckBox>(&box, "id101")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(&box, "id102")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(&box, "id106")->text(), "25");
    EXPECT_TRUE(Child<QWidget>(&box, "id10106"));
    EXPECT_FALSE(Child<QPushButton>(&box, "id105")->isEnabled());
    for (const char* id : {"id1", "id2", "id9", "id107"}) EXPECT_TRUE(Child<QPushButton>(&box, id)) << id;
}

// At the desktop's font and at a large one every control lies inside the box and the
// check boxes show their whole texts.
TEST_F(MusicDialog, FitsAtLargeDesktopFonts) {
    const QFont before = QApplication::font();
    for (int points : {9, 12}) {
        QApplication::setFont(QFont("DejaVu Sans", points));
        MusicBox box(nullptr);
        for (QWidget* w : box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(box.rect().contains(w->geometry())) << points << " " << w->objectName().toStdString();
        for (QCheckBox* c : box.findChildren<QCheckBox*>())
            EXPECT_GE(c->width(), c->sizeHint().width()) << points << " " << c->text().toStdString();
    }
    QApplication::setFont(before);
}

TEST_F(MusicDialog, OkWritesTheSelectionInListOrder) {
    int result = -1;
    WhenOpen([&](MusicBox* box) {
        QListWidget* list = Child<QListWidget>(box, "id103");
        list->item(2)->setSelected(true);  // C.mid
        list->item(0)->setSelected(true);  // a.wav
        Child<QCheckBox>(box, "id101")->setChecked(true);
        Child<QLineEdit>(box, "id106")->setText("5000");
        Child<QPushButton>(box, "id1")->click();
    });
    SetPlaylistPosition(2);
    result = RunMusicBox(nullptr);
    EXPECT_EQ(result, 1);
    const auto bytes = q::ReadFileBytes(PlaylistPath());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "a.wav\r\nC.mid\r\n");
    EXPECT_EQ(Config().MusicPlay, 1);
    EXPECT_EQ(Config().MusicDelay, 3600);
    EXPECT_EQ(PlaylistPosition(), 0u);
}

TEST_F(MusicDialog, CancelChangesNothing) {
    const std::string odd = "  b.mid\nmissing.mid\r\n\r\n";
    std::ofstream(PlaylistPath(), std::ios::binary) << odd;
    WhenOpen([](MusicBox* box) {
        Child<QListWidget>(box, "id103")->item(0)->setSelected(true);
        Child<QCheckBox>(box, "id101")->setChecked(true);
        Child<QPushButton>(box, "id2")->click();
    });
    EXPECT_EQ(RunMusicBox(nullptr), 0);
    const auto bytes = q::ReadFileBytes(PlaylistPath());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), odd);
    EXPECT_EQ(Config().MusicPlay, 0);
}

TEST_F(MusicDialog, PreviewEndsBySelfAndClosingSilences) {
    MusicBox box(nullptr);
    QPushButton* silence = Child<QPushButton>(&box, "id105");
    box.runCommand(104, 0);  // play a.wav
    EXPECT_TRUE(silence->isEnabled());
    EXPECT_TRUE(WaitFor([&] { return !silence->isEnabled(); })) << "the preview's end never arrived";
    EXPECT_FALSE(MusicPlaying());
    box.runCommand(104, 1);
    ASSERT_TRUE(WaitFor([] { return MusicPlaying(); }));
    box.reject();
    EXPECT_FALSE(MusicPlaying());
}

TEST_F(MusicDialog, AddCopiesIntoTheFolderAndSelects) {
    const std::string source = root_ + "/elsewhere/New Song.wav";
    q::MakeFolders(root_ + "/elsewhere");
    soundtest::Write(source, soundtest::ToneWave(440, 8000, 0.05));
    SetMusicFileChooser([&](const std::string&, int) { return MusicChoice{source, 2}; });
    MusicBox box(nullptr);
    box.runCommand(107, -1);
    SetMusicFileChooser({});
    EXPECT_TRUE(q::FileExists(q::JoinPath(MusicPath(), "New Song.wav")));
    QListWidget* list = Child<QListWidget>(&box, "id103");
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(3)->text(), "New Song.wav");
    EXPECT_TRUE(list->item(3)->isSelected());
    EXPECT_EQ(Config().MusicFilterIndex, 2);
    EXPECT_EQ(Config().MusicOpenPath, root_ + "/elsewhere/");
}

TEST_F(MusicDialog, TrackEndedArrivesOnTheUserInterfaceThread) {
    MusicEndpoint endpoint;
    QThread* seen = nullptr;
    QObject::connect(&endpoint, &MusicEndpoint::trackEnded, [&] { seen = QThread::currentThread(); });
    ASSERT_TRUE(PlayMusicFile(&endpoint, q::JoinPath(MusicPath(), "a.wav")));
    ASSERT_TRUE(WaitFor([&] { return seen != nullptr; }));
    EXPECT_EQ(seen, QCoreApplication::instance()->thread());
    EXPECT_FALSE(MusicPlaying());
}

TEST_F(MusicDialog, SequencerPlaysByModeAndPausesForTheDialog) {
    ASSERT_TRUE(WritePlaylistFile(PlaylistPath(), {"a.wav"}));
    q::MainState state;
    bool saver = false;
    QObject window;
    MusicSequencer seq(&window, [&] { return &state; }, [&] { return saver; });
    struct Case {
        bool saver, play, screensaver, dialogOpen, plays;
    } cases[] = {
        {false, true, false, false, true},  {false, false, true, false, false}, {true, false, true, false, true},
        {true, true, false, false, false},  {false, true, false, true, false},
    };
    for (const Case& c : cases) {
        saver = c.saver;
        Config().MusicPlay = c.play;
        Config().MusicScreensaver = c.screensaver;
        state.MusicDialogOpen = c.dialogOpen;
        seq.timer()->start(100000);
        seq.tick();
        EXPECT_FALSE(seq.timer()->isActive());
        ASSERT_TRUE(WaitFor([&] { return !seq.endpoint()->loading(); }));
        EXPECT_EQ(MusicPlaying(), c.plays) << c.saver << c.play << c.screensaver << c.dialogOpen;
        StopMusic(nullptr);
    }
    // The track's end starts the pause.
    Config().MusicDelay = 7;
    seq.trackEnded();
    EXPECT_TRUE(seq.timer()->isActive());
    EXPECT_EQ(seq.timer()->interval(), 7000);
}

TEST_F(MusicDialog, ShiftOnTheMusicCommandTurnsMusicPlayOff) {
    Config().MusicPlay = 1;
    q::SetKeyModifierSource([] { return q::KeyModifiers{true, false}; });
    q::MainState state;
    QWidget window;
    MusicSequencerOf(&window, [&] { return &state; });
    bool openDuring = false;
    int playDuring = -1;
    WhenOpen([&](MusicBox* box) {
        openDuring = state.MusicDialogOpen;
        playDuring = Config().MusicPlay;
        box->reject();
    });
    EXPECT_FALSE(RunMusicCommand(&window, &state));
    EXPECT_TRUE(openDuring);
    EXPECT_EQ(playDuring, 0);
    EXPECT_FALSE(state.MusicDialogOpen);
    EXPECT_EQ(Config().MusicPlay, 0);
}

TEST_F(MusicDialog, SaverMusicStartsAndStops) {
    ASSERT_TRUE(WritePlaylistFile(PlaylistPath(), {"b.mid"}));
    Config().MusicScreensaver = 1;
    QObject saverWindow;
    StartSaverMusic(&saverWindow);
    EXPECT_TRUE(WaitFor([] { return MusicPlaying(); }, 2000));
    StopSaverMusic(&saverWindow);
    EXPECT_FALSE(MusicPlaying());
}

// An entry that cannot start is skipped after the pause: the next one plays; a list
// of nothing playable is tried once a pause, never in a loop.
TEST_F(MusicDialog, SequencerSkipsWhatCannotPlayAfterThePause) {
    Put("broken.wav", Bytes(64, 0x41));
    Put("silent.ogg", Bytes(300, 0x11));
    Config().MusicPlay = 1;
    Config().MusicDelay = 1;
    QObject window;
    MusicSequencer seq(&window, {}, {});
    ASSERT_TRUE(WritePlaylistFile(PlaylistPath(), {"broken.wav", "a.wav"}));
    seq.tick();
    // The track loads off the interface thread; its failure starts the pause.
    EXPECT_TRUE(WaitFor([&] { return seq.timer()->isActive(); }, 3000));
    EXPECT_FALSE(MusicPlaying());
    EXPECT_EQ(seq.timer()->interval(), 1000);
    EXPECT_TRUE(WaitFor([] { return MusicPlaying(); }, 3000));
    EXPECT_EQ(PlaylistPosition(), 0u);  // the second entry plays, the first comes next
    StopMusic(nullptr);

    ASSERT_TRUE(WritePlaylistFile(PlaylistPath(), {"broken.wav", "silent.ogg"}));
    SetPlaylistPosition(0);
    seq.tick();
    EXPECT_EQ(PlaylistPosition(), 1u);
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(PlaylistPosition(), 1u) << "tried again before the pause";
    EXPECT_TRUE(WaitFor([] { return PlaylistPosition() == 0; }, 2000));
    EXPECT_TRUE(WaitFor([&] { return seq.timer()->isActive(); }, 2000)) << "the next try waits for the pause again";
    EXPECT_FALSE(MusicPlaying());
    seq.shutdown();
}

TEST_F(MusicDialog, MarksEntriesThatCannotPlay) {
    Put("broken.wav", Bytes(64, 0x41));
    MusicBox box(nullptr);
    QListWidget* list = Child<QListWidget>(&box, "id103");
    ASSERT_TRUE(list);
    QStringList marked;
    for (int i = 0; i < list->count(); ++i)
        if (!list->item(i)->toolTip().isEmpty()) marked << list->item(i)->text();
    EXPECT_EQ(marked, QStringList{"broken.wav"});
}

TEST_F(MusicDialog, TracksLoadOffTheInterfaceThread) {
    // Some seconds of sound: the call returns before the file is read, and the
    // track starts once it is.
    const std::string path = q::JoinPath(MusicPath(), "long.wav");
    soundtest::Write(path, soundtest::ToneWave(440, 44100, 20.0));
    MusicEndpoint endpoint;
    endpoint.play(path);
    EXPECT_TRUE(endpoint.loading());
    EXPECT_FALSE(MusicPlaying());
    ASSERT_TRUE(WaitFor([] { return MusicPlaying(); }));
    EXPECT_FALSE(endpoint.loading());
    // Stopped or released while loading: the loaded track never starts.
    for (bool release : {false, true}) {
        endpoint.play(path);
        if (release) ReleaseMusicWindow(&endpoint);
        else StopMusic(&endpoint);
        ASSERT_TRUE(WaitFor([&] { return !endpoint.loading(); }));
        QCoreApplication::processEvents();
        EXPECT_FALSE(MusicPlaying()) << release;
    }
}
