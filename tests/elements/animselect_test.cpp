#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "config/paths.h"
#include "config/settings.h"
#include "app/elements/animlist.h"
#include "app/elements/animselect.h"
#include "app/elements/resources.h"
#include "app/elements/startupscreen.h"
#include "tests/support/application.h"
#include "platform/files.h"
#include "tests/support/scratch.h"

using namespace q::elements;

namespace {

void Touch(const std::string& path, const std::string& content = "GIF89a") {
    std::ofstream(path, std::ios::binary) << content;
}

using scratch::Slurp;

class AnimationList : public ::testing::Test {
protected:
    scratch::TempDir tmp_{"quellary-animlist"};
    void SetUp() override {
        EnsureApplication();
        root_ = tmp_.path.string();
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
        folder_ = AnimationsPath();
        ASSERT_TRUE(q::MakeFolders(folder_));
        Config() = Settings();
    }
    std::string root_, folder_;
};

}  // namespace

TEST_F(AnimationList, ListsGifFilesOnly) {
    Touch(folder_ + "/b.gif");
    Touch(folder_ + "/a.GIF");
    Touch(folder_ + "/.hidden.GIF");
    Touch(folder_ + "/c.png");
    const auto names = ListAnimations(folder_);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(FindAnimation(names, "B.GIF"), 1);
    EXPECT_EQ(FindAnimation(names, "Unicorn.GIF"), -1);
    EXPECT_EQ(AnimationFileName("a"), "a.GIF");
}

TEST_F(AnimationList, SelectionAfterRemoval) {
    struct Case { int removed, count, expect; } cases[] = {{1, 3, 1}, {2, 2, 1}, {0, 0, -1}, {0, 1, 0}};
    for (const Case& c : cases) EXPECT_EQ(SelectionAfterRemoval(c.removed, c.count), c.expect) << c.removed;
}

TEST_F(AnimationList, AddAsksBeforeReplacing) {
    const std::string source = root_ + "/Horse.gif";
    Touch(source, "GIF89a new");
    Touch(folder_ + "/horse.GIF", "GIF89a old");
    bool asked = false;
    AddResult r = AddAnimation(source, folder_, [&] {
        asked = true;
        return false;
    });
    EXPECT_TRUE(asked);
    EXPECT_EQ(r.outcome, AddOutcome::Declined);
    EXPECT_EQ(Slurp(folder_ + "/horse.GIF"), "GIF89a old");

    Touch(root_ + "/Pony.gif", "pony");
    r = AddAnimation(root_ + "/Pony.gif", folder_, [] { return false; });
    EXPECT_EQ(r.outcome, AddOutcome::Added);
    EXPECT_EQ(r.entry, "Pony");
    EXPECT_EQ(Slurp(folder_ + "/Pony.GIF"), "pony");
}

TEST_F(AnimationList, AddingAFileOfTheFolderItselfLeavesItThere) {
    Touch(folder_ + "/Horse.GIF", "GIF89a mine");
    bool asked = false;
    AddResult r = AddAnimation(folder_ + "/Horse.GIF", folder_, [&] {
        asked = true;
        return true;
    });
    // Replacing it by itself would send it to the trash and then find nothing to copy.
    EXPECT_FALSE(asked);
    EXPECT_EQ(r.outcome, AddOutcome::AlreadyThere);
    EXPECT_EQ(r.entry, "Horse");
    EXPECT_FALSE(r.removedOld);
    EXPECT_EQ(Slurp(folder_ + "/Horse.GIF"), "GIF89a mine");
}

TEST_F(AnimationList, AddThroughTheGifChooserCopiesAndSelects) {
    Touch(root_ + "/Comet.gif", "GIF89a comet");
    Config().OpenPath = root_ + "/";
    q::MainState state;
    SelectAnimBox box(nullptr, &state);
    QTimer::singleShot(0, [this] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->objectName(), "CommonOpenFileNameEx");
        EXPECT_EQ(chooser->selectedNameFilter(), "GIF files (*.GIF)");
        EXPECT_EQ(chooser->directory().absolutePath().toStdString(), root_);
        chooser->selectFile(QString::fromStdString(root_ + "/Comet.gif"));
        static_cast<QDialog*>(chooser)->accept();
    });
    box.findChild<QPushButton*>("id103")->click();
    EXPECT_EQ(Slurp(folder_ + "/Comet.GIF"), "GIF89a comet");
    ASSERT_NE(box.list()->currentItem(), nullptr);
    EXPECT_EQ(box.list()->currentItem()->text(), "Comet");
    EXPECT_EQ(Config().OpenPath, root_ + "/");
}

TEST_F(AnimationList, DialogSelectsTheCurrentAnimationAndEnablesButtons) {
    Touch(folder_ + "/a.GIF");
    Touch(folder_ + "/Unicorn.GIF");
    q::MainState state;
    {
        SelectAnimBox box(nullptr, &state);
        EXPECT_EQ(box.objectName(), "SelectAnimBox");
        ASSERT_EQ(box.list()->count(), 2);
        EXPECT_EQ(box.list()->currentItem()->text(), "Unicorn");
        EXPECT_TRUE(box.findChild<QPushButton*>("id1")->isEnabled());
        EXPECT_TRUE(box.findChild<QPushButton*>("id104")->isEnabled());
        box.list()->setCurrentRow(0);
        EXPECT_EQ(state.AnimationChoice, "a.GIF");
    }
    Config().CurrentAnimation = "gone.GIF";
    SelectAnimBox box(nullptr, &state);
    EXPECT_FALSE(box.findChild<QPushButton*>("id1")->isEnabled());
    EXPECT_FALSE(box.findChild<QPushButton*>("id102")->isEnabled());
    EXPECT_FALSE(box.findChild<QPushButton*>("id104")->isEnabled());
}

// A name longer than the list is cut with an ellipsis; the list never scrolls sideways.
TEST_F(AnimationList, LongNamesFitTheList) {
    Touch(folder_ + "/A very long animation name that goes on well past the edge of the list.GIF");
    q::MainState state;
    SelectAnimBox box(nullptr, &state);
    box.show();
    QApplication::processEvents();
    QListWidget* list = box.list();
    ASSERT_EQ(list->count(), 1);
    EXPECT_LE(list->visualItemRect(list->item(0)).right(), list->viewport()->rect().right());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

TEST_F(AnimationList, AClickWithoutACurrentAnimationChoosesTheEntry) {
    Touch(folder_ + "/a.GIF");
    Touch(folder_ + "/b.GIF");
    Config().CurrentAnimation = "gone.GIF";
    q::MainState state;
    SelectAnimBox box(nullptr, &state);
    box.show();
    QListWidget* list = box.list();
    list->setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(box.findChild<QPushButton*>("id1")->isEnabled());
    // A single click on each entry in turn, the first of them perhaps already current.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        const QPoint at = list->visualItemRect(list->item(row)).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(at), list->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(list->viewport(), &e);
        }
        EXPECT_TRUE(list->item(row)->isSelected());
        for (const char* id : {"id1", "id102", "id104"}) EXPECT_TRUE(box.findChild<QPushButton*>(id)->isEnabled()) << id;
        EXPECT_EQ(state.AnimationChoice, row ? "b.GIF" : "a.GIF");
    }
}

TEST_F(AnimationList, StartupScreenClosesOnAClickAndNoticeAgrees) {
    SetResourceFolder(QUELLARY_PROGRAM_DIR "/resources");
    QPointer<StartupScreen> screen = StartupScreen::Show(nullptr);
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->size(), QSize(482, 302));  // the picture and its frame
    {
        // Drawn as the X server shows it: the picture (read by Qt's own reader) in a
        // white frame, the notice over its lower right.
        const QImage picture(QUELLARY_PROGRAM_DIR "/resources/startup.bmp");
        ASSERT_EQ(picture.size(), QSize(480, 300));
        const QImage drawn = screen->grab().toImage();
        ASSERT_EQ(drawn.size(), QSize(482, 302));
        int wrong = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 480; ++x) {
                const bool underText = x + 1 >= 482 - 396 && x + 1 < 482 - 8 && y + 1 >= 302 - 62 && y + 1 < 302 - 4;
                if (!underText && drawn.pixel(x + 1, y + 1) != picture.pixel(x, y)) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        for (QPoint p : {QPoint(0, 0), QPoint(241, 0), QPoint(481, 301), QPoint(0, 150)})
            EXPECT_EQ(drawn.pixel(p), qRgb(255, 255, 255)) << p.x() << "," << p.y();
    }
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::MiddleButton, Qt::MiddleButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(screen, &click);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
    SetResourceFolder({});

    Config().ShowInitialCopyright = 1;
    NoticeBox notice(nullptr);
    notice.findChild<QPushButton*>("id1")->click();
    EXPECT_EQ(Config().ShowInitialCopyright, 0);
    EXPECT_EQ(notice.result(), QDialog::Accepted);
}
