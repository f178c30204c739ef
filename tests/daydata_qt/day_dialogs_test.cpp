// The day dialogs driven as a user would: the personal-day list, its add dialog
// and editor, the search, the month calendar and the year selector, offscreen.
// QUELLARY_DIALOG_SHOTS=folder saves each dialog as it looks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>

#include "config/paths.h"
#include "config/settings.h"
#include "daydata/calendar.h"
#include "daydata/dialog_models.h"
#include "daydata/personal.h"
#include "daydata/qt/calendarbox.h"
#include "daydata/qt/personaldays.h"
#include "daydata/qt/searchbox.h"
#include "daydata/qt/yearselect.h"
#include "dialogs/messages.h"
#include "imaging/dib.h"
#include "platform/files.h"
#include "tests/daydata/fixture.h"
#include "tests/support/application.h"
#include "tests/support/dialogs.h"
#include "tests/support/scratch.h"

using namespace q::dayqt;
namespace fs = std::filesystem;

namespace {

void Shot(QWidget* w, const char* name) {
    if (const char* folder = std::getenv("QUELLARY_DIALOG_SHOTS"))
        w->grab().save(QString("%1/%2.png").arg(folder, name));
}

std::string Slurp(const std::string& path) {
    auto bytes = q::ReadFileBytes(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
}

// A 24-bit picture of one colour (blue, green, red bytes) as a BMP file.
std::vector<uint8_t> SolidBmp(int w, int h, uint8_t b, uint8_t g, uint8_t r) {
    auto dib = fixture::Dib24(w, h);
    const size_t stride = (size_t(w) * 3 + 3) / 4 * 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = dib.data() + 40 + y * stride + x * 3;
            p[0] = b, p[1] = g, p[2] = r;
        }
    return fixture::Bmp(dib);
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) { ASSERT_TRUE(q::WriteFileAtomic(path, bytes)); }

std::vector<std::string> Texts(QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
}

template <class T = QPushButton>
T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// The main window as the browsing dialogs see it.
struct FakeHost : BrowseHost {
    QWidget main;
    q::LocalTime date;
    bool browsing = false;
    int released = 0, refreshed = 0;
    q::Block background;
    ThemeColours colours{0xFFFFFF, 0x000000, 0x404040};
    QWidget* dayButton = nullptr;

    FakeHost() {
        main.setGeometry(100, 100, 760, 570);
        background.reset(CreateDib(2000, 1200, nullptr, 24));
        q::Locked<BitmapInfoHeader> h(background.get());
        uint8_t* bits = DibBits(h.get());
        for (size_t i = 0; i < size_t(DibStride(2000, 24)) * 1200; i += 3) bits[i] = 0x30, bits[i + 1] = 0x60, bits[i + 2] = 0x90;
    }
    QWidget* window() override { return &main; }
    q::LocalTime& dateTime() override { return date; }
    void setBrowsing(bool on) override { browsing = on; }
    void releaseEntry() override { ++released; }
    void repaint() override {}
    void refreshDate() override { ++refreshed; }
    DibHandle backgroundImage() override { return background.get(); }
    QPoint backgroundOrigin() override { return QPoint(0, 0); }
    ThemeColours themeColours() override { return colours; }
    void setCalendarDayButton(QWidget* b) override { dayButton = b; }
};

class DayDialogs : public ::testing::Test {
protected:
    scratch::TempDir tmp_{"quellary-daydialogs"};
    void SetUp() override {
        EnsureApplication();
        root = tmp_.path.string();
        fs::create_directories(root + "/program");
        fs::create_directories(root + "/src");
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        Config() = Settings();
        Config().ApplicationPath = root + "/program/";
        personal = PersonalPath();
        ASSERT_TRUE(q::MakeFolders(personal));
        SetMessageHook([this](const char* box, const std::string& text) {
            messages.push_back(text);
            if (std::string(box) != "YesNoBox") return 0;
            if (answers.empty()) return kAnswerNo;
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    void TearDown() override {
        SetMessageHook({});
        SetPictureChooser({});
        q::SetClockSource({});
        Config() = Settings();
        fs::remove_all(root);
    }
    std::string Trashed(const std::string& name) const { return root + "/data/Trash/files/" + name; }

    std::string root, personal;
    std::vector<std::string> messages;
    std::deque<int> answers;
};

}  // namespace

TEST_F(DayDialogs, PersonalDayAddedEditedShownAndDeleted) {
    // The build's sample year, so the editor lists its pictures.
    if (q::FileExists(QUELLARY_PROGRAM_DIR "/Quellary3.year")) {
        ASSERT_TRUE(q::CopyFileAtomic(QUELLARY_PROGRAM_DIR "/Quellary3.year", root + "/program/Quellary3.year"));
    }
    Write(personal + "/Feb29.TXT", fixture::Bytes("x"));
    const std::string green = root + "/src/green.bmp";
    Write(green, SolidBmp(200, 100, 0, 255, 0));
    SetPictureChooser([&](QWidget*, std::vector<std::string>& chosen) {
        chosen = {green};
        return true;
    });

    PersonalDaysBox box(nullptr, "February");
    EXPECT_EQ(Texts(box.list()), std::vector<std::string>{"February 29"});
    bool added = false, edited = false;
    OnModal("AddPersonalDayBox", [&](QWidget* w) {
        auto* add = static_cast<AddPersonalDayBox*>(w);
        Shot(w, "AddPersonalDayBox");
        EXPECT_EQ(add->months()->currentItem()->text(), "February");
        EXPECT_EQ(add->days()->count(), 28);  // the 29th has a file
        EXPECT_TRUE(add->days()->findItems("29", Qt::MatchExactly).isEmpty());
        add->days()->setCurrentItem(add->days()->findItems("14", Qt::MatchExactly).front());
        add->ok();
        added = true;
    });
    OnModal("EditPersonalDaysBox", [&](QWidget* w) {
        auto* e = static_cast<EditPersonalDaysBox*>(w);
        EXPECT_EQ(w->windowTitle(), "Edit Personal Day [ February 14 ]");
        EXPECT_EQ(e->text()->toPlainText(), "New personal day\n");
        EXPECT_TRUE(e->internalButton()->isChecked());
        e->loader()->finish();
        Shot(w, "EditPersonalDaysBox-new");
        e->text()->setPlainText("Line one\nLine two");
        e->yourButton()->click();
        EXPECT_FALSE(e->internalList()->isEnabled());
        EXPECT_TRUE(e->yourList()->isEnabled());
        Child(w, "id108")->click();
        e->loader()->finish();
        ASSERT_EQ(Texts(e->yourList()), std::vector<std::string>{"green.bmp"});
        EXPECT_TRUE(e->yourList()->item(0)->isSelected());
        const QImage thumb = e->yourList()->item(0)->data(Qt::UserRole + 1).value<QImage>();
        EXPECT_EQ(thumb.size(), QSize(60, 82));
        EXPECT_EQ(thumb.pixel(30, 41), qRgb(0, 255, 0));
        Shot(w, "EditPersonalDaysBox");
        Child(w, "id1")->click();
        edited = true;
    });
    box.add();
    ASSERT_TRUE(added && edited);
    EXPECT_EQ(Slurp(personal + "/Feb14.TXT"), ":GRAPHIC green.bmp\r\nLine one\r\nLine two");
    EXPECT_EQ(Slurp(personal + "/green.bmp"), Slurp(green));
    EXPECT_EQ(Texts(box.list()), (std::vector<std::string>{"February 14", "February 29"}));
    EXPECT_EQ(box.list()->currentRow(), 0);
    // Each date with its day's first line (the picture line left aside), as edited.
    EXPECT_EQ(box.list()->item(0)->data(kPersonalFirstLineRole).toString(), "Line one");
    EXPECT_EQ(box.list()->item(1)->data(kPersonalFirstLineRole).toString(), "x");
    Shot(&box, "PersonalDaysBox");

    // The desktop of that date shows the day's own picture, 120 x 165 of green (the scaler may
    // round a channel down by one).
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", QString::fromStdString(root + "/data"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    const QString shot = QString::fromStdString(root + "/desktop.png");
    program.start(QUELLARY_PROGRAM_DIR "/quellary3", {"--snapshot", shot, "--at", "2026-02-14 12:00:00"});
    ASSERT_TRUE(program.waitForFinished(60000));
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QImage desktop(shot);
    if (const char* folder = std::getenv("QUELLARY_DIALOG_SHOTS")) desktop.save(QString("%1/desktop-Feb14.png").arg(folder));
    int greenPixels = 0;
    for (int y = 0; y < desktop.height(); ++y)
        for (int x = 0; x < desktop.width(); ++x) {
            const QRgb p = desktop.pixel(x, y);
            greenPixels += qRed(p) == 0 && qGreen(p) >= 254 && qBlue(p) == 0;
        }
    EXPECT_EQ(greenPixels, 120 * 165);

    // Delete asks with the date and moves the file to the trash.
    answers = {kAnswerYes};
    box.remove();
    EXPECT_EQ(messages.back(), "Are you sure you want to delete February 14?");
    EXPECT_FALSE(q::FileExists(personal + "/Feb14.TXT"));
    EXPECT_EQ(Slurp(Trashed("Feb14.TXT")), ":GRAPHIC green.bmp\r\nLine one\r\nLine two");
    EXPECT_EQ(Texts(box.list()), std::vector<std::string>{"February 29"});
    EXPECT_EQ(box.list()->currentRow(), 0);
    answers = {kAnswerYes};
    box.remove();
    EXPECT_EQ(box.list()->count(), 0);
    EXPECT_FALSE(Child(&box, "id103")->isEnabled());
    EXPECT_FALSE(Child(&box, "id104")->isEnabled());
}

TEST_F(DayDialogs, AddDialogWithAFullMonth) {
    for (int d = 1; d <= 30; ++d) Write(personal + "/" + q::PersonalFileName(3, d), fixture::Bytes("x"));
    AddPersonalDayBox add(nullptr, personal, "April");
    EXPECT_EQ(add.days()->count(), 0);
    EXPECT_FALSE(Child(&add, "id1")->isEnabled());
    add.ok();
    EXPECT_EQ(messages, std::vector<std::string>{"Invalid selection"});
    EXPECT_TRUE(add.chosen().empty());
    add.months()->setCurrentRow(4);  // May: every day free
    EXPECT_EQ(add.days()->count(), 31);
    EXPECT_TRUE(Child(&add, "id1")->isEnabled());
}

TEST_F(DayDialogs, AddChoosesTheDayShownWhenItIsFree) {
    Write(personal + "/" + q::PersonalFileName(2, 7), fixture::Bytes("taken"));
    struct Case {
        int day;
        const char* chosen;
    } cases[] = {{8, "8"}, {7, "1"}, {0, "1"}, {31, "31"}};
    for (const Case& c : cases) {
        AddPersonalDayBox add(nullptr, personal, "March", c.day);
        ASSERT_NE(add.days()->currentItem(), nullptr) << c.day;
        EXPECT_EQ(add.days()->currentItem()->text().toStdString(), c.chosen) << c.day;
        EXPECT_TRUE(add.days()->currentItem()->isSelected());
    }
}

TEST_F(DayDialogs, EditorPicturesAndFailures) {
    fixture::Year year;
    year.AllTexts("Day ");
    year.Picture(0, fixture::Dib24(100, 160));
    year.Picture(7, fixture::Dib24(40, 60, 9));
    const std::string yearPath = root + "/program/Quellary3.year";
    Write(yearPath, year.f);
    Write(personal + "/Mar01.TXT", fixture::Bytes(":picture 7\r\nHello \xE9t\xE9\r\nbye"));
    Write(personal + "/a.bmp", SolidBmp(120, 90, 255, 0, 0));
    Write(personal + "/broken.jpg", fixture::Bytes("not a picture at all"));
    Write(personal + "/.hidden.bmp", SolidBmp(10, 10, 0, 0, 0));

    EditPersonalDaysBox e(nullptr, personal, yearPath, q::PersonalListLine("Mar01.TXT"));
    ASSERT_TRUE(e.opened());
    EXPECT_EQ(e.windowTitle(), "Edit Personal Day [ March 1 ]");
    EXPECT_EQ(Child<QWidget>(&e, "id106")->property("text").toString(), "Mar01.TXT");
    EXPECT_EQ(e.text()->toPlainText(), QString::fromUtf8("Hello \u00e9t\u00e9\nbye"));
    EXPECT_EQ(Texts(e.internalList()), (std::vector<std::string>{"000", "007"}));
    EXPECT_TRUE(e.internalButton()->isChecked());
    EXPECT_EQ(e.internalList()->currentRow(), 1);
    EXPECT_FALSE(e.yourList()->isEnabled());
    EXPECT_FALSE(Child(&e, "id108")->isEnabled());
    EXPECT_FALSE(Child(&e, "id107")->isEnabled());
    e.loader()->finish();
    EXPECT_EQ(Texts(e.yourList()), std::vector<std::string>{"a.bmp"});  // no codec reads broken.jpg
    EXPECT_EQ(e.internalList()->item(1)->data(Qt::UserRole + 1).value<QImage>().size(), QSize(19, 29));

    // Escape leaves without saving.
    e.text()->setPlainText("changed");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&e, &escape);
    EXPECT_EQ(e.result(), QDialog::Rejected);
    EXPECT_EQ(Slurp(personal + "/Mar01.TXT"), ":picture 7\r\nHello \xE9t\xE9\r\nbye");

    // A picture whose name is taken: No keeps the old one, Yes trashes it first.
    e.yourButton()->click();
    const std::string newer = root + "/src/a.bmp";
    Write(newer, SolidBmp(60, 82, 0, 0, 255));
    SetPictureChooser([&](QWidget*, std::vector<std::string>& chosen) {
        chosen = {newer};
        return true;
    });
    const std::string older = Slurp(personal + "/a.bmp");
    answers = {kAnswerNo};
    e.addPictures();
    EXPECT_EQ(messages, (std::vector<std::string>{"A graphic by this name already exists. Do you wish to overwrite it?",
                                                  "There has been an error adding the selected graphic."}));
    EXPECT_EQ(Slurp(personal + "/a.bmp"), older);
    answers = {kAnswerYes};
    e.addPictures();
    EXPECT_EQ(Slurp(personal + "/a.bmp"), Slurp(newer));
    EXPECT_TRUE(q::FileExists(Trashed("a.bmp")));
    EXPECT_EQ(Texts(e.yourList()), std::vector<std::string>{"a.bmp"});
    EXPECT_EQ(Config().OpenPath, root + "/src/");

    // Delete, then Done with the internal picture 007: the text as typed, CR LF between lines.
    answers = {kAnswerYes};
    e.deletePicture();
    EXPECT_EQ(messages.back(), "Do you really want to delete a.bmp?");
    EXPECT_EQ(e.yourList()->count(), 0);
    EXPECT_FALSE(q::FileExists(personal + "/a.bmp"));
    e.internalButton()->click();
    e.text()->setPlainText(QString::fromUtf8("One \u20ac\nTwo"));
    Shot(&e, "EditPersonalDaysBox-internal");
    e.save();
    EXPECT_EQ(Slurp(personal + "/Mar01.TXT"), ":PICTURE 7\r\nOne \x80\r\nTwo");

    // A day whose file is gone, and one of binary junk.
    messages.clear();
    EditPersonalDaysBox gone(nullptr, personal, yearPath, q::PersonalListLine("Apr01.TXT"));
    EXPECT_FALSE(gone.opened());
    EXPECT_EQ(messages, std::vector<std::string>{"Error reading file"});
    std::vector<uint8_t> junk(20000);
    for (size_t i = 0; i < junk.size(); ++i) junk[i] = uint8_t(i * 131 + 7);
    Write(personal + "/May05.TXT", junk);
    EditPersonalDaysBox odd(nullptr, personal, root + "/program/missing.year", q::PersonalListLine("May05.TXT"));
    EXPECT_TRUE(odd.opened());
    EXPECT_EQ(odd.internalList()->count(), 0);

    // A picture outside the folder is never chosen; a save that cannot replace the file says so.
    Write(personal + "/b.bmp", SolidBmp(60, 82, 1, 2, 3));
    Write(personal + "/Jun01.TXT", fixture::Bytes(":GRAPHIC ../b.bmp\r\nx"));
    EditPersonalDaysBox outside(nullptr, personal, yearPath, q::PersonalListLine("Jun01.TXT"));
    EXPECT_TRUE(outside.yourButton()->isChecked());
    EXPECT_EQ(outside.yourList()->currentItem(), nullptr);
    ASSERT_TRUE(q::RemoveFile(personal + "/Jun01.TXT"));
    fs::create_directories(personal + "/Jun01.TXT/kept");
    outside.save();
    EXPECT_EQ(messages.back(), "Error writing file");
    EXPECT_TRUE(fs::is_directory(personal + "/Jun01.TXT/kept"));
    EXPECT_EQ(q::ListFilesNoCase(personal, "*.TXT"), (std::vector<std::string>{"Mar01.TXT", "May05.TXT"}));
}

// The day dialogs place their controls by pixels: at a desktop font of 10 points
// (KDE's) every label, radio button and check box still shows its whole text and
// stays inside its window.
TEST_F(DayDialogs, DialogTextsFitAtATenPointFont) {
    Write(personal + "/Mar01.TXT", fixture::Bytes(":PICTURE 0\r\nHello"));
    const QFont before = QApplication::font();
    QApplication::setFont(QFont("DejaVu Sans", 10));
    {
        FakeHost host;
        host.date = {2026, 3, 1, 0, 10, 0, 0, 0};
        PersonalDaysBox list(nullptr, "March");
        AddPersonalDayBox add(nullptr, personal, "March");
        EditPersonalDaysBox edit(nullptr, personal, root + "/program/none.year", q::PersonalListLine("Mar01.TXT"));
        SearchBox search(&host.main, host, root + "/program/none.year");
        for (QDialog* box : std::initializer_list<QDialog*>{&list, &add, &edit, &search}) {
            const std::string name = box->objectName().toStdString();
            for (QWidget* w : box->findChildren<QWidget*>()) {
                if (w->isHidden() || !w->parentWidget()) continue;
                const std::string what = name + " " + w->metaObject()->className() + " " + w->objectName().toStdString();
                const bool text = qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
                if (!text) continue;
                EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << what;
                if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap()) continue;
                EXPECT_GE(w->width(), w->sizeHint().width()) << what << " " << w->property("text").toString().toStdString();
            }
        }
    }
    QApplication::setFont(before);
}

TEST(GreyedPictures, CheckerboardOverTheBackground) {
    QImage picture(8, 2, QImage::Format_RGB32);
    picture.fill(qRgb(0xF0, 0x30, 0x90));
    const QImage g = GreyedPicture(picture, QColor(0x11, 0x22, 0xFF));
    const QRgb kept = qRgb(0xF0, 0x30, 0x90), mixed = qRgb(0x91, 0x22, 0xFF);  // top bit of each, then the background's seven
    struct Case {
        int x, y;
        QRgb colour;
    } cases[] = {{0, 0, kept}, {1, 0, mixed}, {7, 0, mixed}, {0, 1, mixed}, {1, 1, kept}, {6, 1, mixed}, {7, 1, kept}};
    for (const Case& c : cases) EXPECT_EQ(g.pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(DayDialogs, Search) {
    fixture::Year year;
    year.AllTexts("Day ");
    year.Text(10, fixture::Bytes("Plain\r\nthe word at the very end: Quellary"));
    year.Text(20, fixture::Bytes("QUELLARY"));
    year.Text(59, fixture::Bytes("Leap day\r\nquellary on the second line"));
    year.Text(5, fixture::Bytes("A first line far too long for the result list, with the word needle in it and more"));
    const std::string yearPath = root + "/program/Quellary3.year";
    Write(yearPath, year.f);

    FakeHost host;
    host.date = {2025, 6, 1, 0, 10, 0, 0, 0};
    Config().SearchField = "quellary";
    SearchBox box(&host.main, host, yearPath);
    box.show();
    QApplication::processEvents();  // the last search runs again at once
    EXPECT_EQ(Texts(box.results()), (std::vector<std::string>{"10,Plain", "20,QUELLARY", "59,Leap day"}));
    // Beside the first line, the line that matched where it is another.
    const QString dash = QString::fromUtf8(" \u2014 ");
    EXPECT_EQ(ResultText(box.results()->model()->index(0, 0)), "Plain" + dash + "the word at the very end: Quellary");
    EXPECT_EQ(ResultText(box.results()->model()->index(1, 0)), "QUELLARY");
    EXPECT_EQ(ResultText(box.results()->model()->index(2, 0)), "Leap day" + dash + "quellary on the second line");
    Shot(&box, "SearchBox");
    box.browse(2);  // 29 February of a common year: the entry of day 59, the weekday of 1 March
    EXPECT_EQ(host.date.month, 2);
    EXPECT_EQ(host.date.day, 29);
    EXPECT_EQ(host.date.weekday, 6);
    EXPECT_EQ(host.date.year, 2025);
    EXPECT_EQ(host.refreshed, 1);

    // Nothing found says so, in a line that shows no date.
    box.field()->setText("zebra");
    ASSERT_TRUE(box.go());
    ASSERT_EQ(box.results()->count(), 1);
    EXPECT_EQ(box.results()->item(0)->text(), QString::fromUtf8("No day contains \u201Czebra\u201D"));
    EXPECT_FALSE(box.results()->item(0)->flags() & Qt::ItemIsSelectable);
    const int refreshed = host.refreshed;
    box.browse(0);
    EXPECT_EQ(host.refreshed, refreshed);

    auto* go = Child(&box, "id103");
    box.field()->clear();
    EXPECT_FALSE(go->isEnabled());
    box.field()->setText("needle");
    EXPECT_TRUE(go->isEnabled());
    // A result longer than the list ends in an ellipsis; the list never scrolls sideways.
    ASSERT_TRUE(box.go());
    QListWidget* list = box.results();
    ASSERT_EQ(list->count(), 1);
    EXPECT_LE(list->visualItemRect(list->item(0)).right(), list->viewport()->rect().right());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&box, &escape);
    EXPECT_TRUE(box.isVisible());
    box.move(host.main.frameGeometry().topLeft() + QPoint(40, 25));
    box.closeBox();
    EXPECT_EQ(Config().SearchField, "needle");
    EXPECT_EQ(Config().SearchPosValid, 1);
    EXPECT_EQ(Config().SearchLeft, box.frameGeometry().left() - host.main.frameGeometry().left());
    EXPECT_EQ(Config().SearchTop, box.frameGeometry().top() - host.main.frameGeometry().top());

    // A damaged year file: the message, and the results read before the damage stay.
    year.RawText(30, fixture::Bytes("not zlib"), 40);
    Write(yearPath, year.f);
    SearchBox damaged(&host.main, host, yearPath);
    damaged.field()->setText("Quellary");
    EXPECT_FALSE(damaged.go());
    EXPECT_EQ(Texts(damaged.results()), (std::vector<std::string>{"10,Plain", "20,QUELLARY"}));
    EXPECT_EQ(messages.back(), "There has been an error accessing the current Year file.");
}

TEST_F(DayDialogs, BrowsingWhileOpen) {
    q::SetClockSource([] { return std::time_t(1800000000); });
    FakeHost host;
    host.date = {2024, 2, 10, 6, 8, 0, 0, 0};
    bool seen = false;
    OnModal("CalendarBox", [&](QWidget* w) {
        EXPECT_TRUE(host.browsing);
        EXPECT_EQ(host.released, 1);
        static_cast<CalendarBox*>(w)->chooseMonth(4);
        EXPECT_EQ(host.date.month, 5);
        seen = true;
        static_cast<CalendarBox*>(w)->done1();
    });
    EXPECT_EQ(CalendarDialog(host), 1);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(host.browsing);
    const q::LocalTime now = q::ToLocalTime(1800000000);
    EXPECT_EQ(host.date.year, now.year);
    EXPECT_EQ(host.date.month, now.month);
    EXPECT_EQ(host.date.day, now.day);
    EXPECT_EQ(host.refreshed, 2);  // the month, then the return to today
    EXPECT_EQ(Config().CalendarPosValid, 1);
}

TEST_F(DayDialogs, CalendarButtons) {
    struct Case {
        int year, month;
        bool startMonday;
        int day, x, y;
    } cases[] = {
        {2024, 2, false, 1, 16 + 31 * 4, 64},        // Thursday
        {2024, 2, false, 29, 16 + 31 * 4, 64 + 96},
        {2024, 2, true, 1, 16 + 31 * 3, 64},
        {2024, 3, false, 31, 16, 64 + 120},           // six rows
        {2024, 3, true, 31, 16 + 31 * 6, 64 + 96},
        {2025, 11, false, 30, 16, 64 + 120},
    };
    for (const Case& c : cases) {
        Config().StartMonday = c.startMonday;
        FakeHost host;
        host.date = {c.year, c.month, 10, 0, 0, 0, 0, 0};
        CalendarBox box(&host.main, host);
        const std::string where = std::to_string(c.year) + "-" + std::to_string(c.month) + (c.startMonday ? " Mon" : " Sun");
        QPushButton* b = box.findChild<QPushButton*>(QString("id%1").arg(500 + c.day));
        ASSERT_NE(b, nullptr) << where;
        EXPECT_EQ(b->geometry(), QRect(c.x, c.y, 31, 24)) << where;
        EXPECT_EQ(box.findChild<QPushButton*>(QString("id%1").arg(501 + q::kMonthLengths[q::IsLeapYear(c.year)][c.month - 1])),
                  nullptr) << where;
        EXPECT_EQ(box.findChild<QWidget*>("heading0")->property("text").toString(), c.startMonday ? "MON" : "SUN");
    }
    Config().StartMonday = 0;

    FakeHost host;
    host.date = {2024, 2, 29, 4, 0, 0, 0, 0};
    CalendarBox box(&host.main, host);
    EXPECT_EQ(box.yearList()->count(), 1000);
    EXPECT_EQ(box.yearList()->itemText(999), "2582");
    EXPECT_EQ(box.yearList()->currentText(), "2024");
    EXPECT_EQ(box.monthList()->currentText(), "February");
    EXPECT_EQ(host.dayButton, box.findChild<QWidget*>("id529"));
    Shot(&box, "CalendarBox");

    box.chooseYear(2025 - 1583);  // the day stays, though 2025 has no button for it
    EXPECT_EQ(host.date.year, 2025);
    EXPECT_EQ(host.date.day, 29);
    EXPECT_EQ(box.findChild<QWidget*>("id529"), nullptr);
    EXPECT_EQ(box.findChild<QWidget*>("id528") != nullptr, true);
    box.chooseMonth(2);
    EXPECT_EQ(host.date.month, 3);
    EXPECT_EQ(host.date.day, 1);
    EXPECT_EQ(host.date.weekday, 6);  // 1 March 2025
    box.clickDay(box.findChild<QPushButton*>("id518"));
    EXPECT_EQ(host.date.day, 18);
    EXPECT_EQ(host.date.weekday, 2);
    EXPECT_EQ(host.refreshed, 3);

    // The theme's look: the background under the buttons, the face ramps of item 10.
    const QImage day = box.findChild<QWidget*>("id518")->grab().toImage();
    EXPECT_EQ(day.pixel(0, 0), qRgb(0x90, 0x60, 0x30));
    QWidget* done = box.findChild<QWidget*>("id1");
    const QImage face = done->grab().toImage();
    const uint32_t light = q::ScaleColour(0x404040, 1.65);
    EXPECT_EQ(face.pixel(face.width() / 2, 0), qRgb(light & 0xFF, (light >> 8) & 0xFF, light >> 16));
    EXPECT_EQ(face.pixel(6, 9), qRgb(0x40, 0x40, 0x40));  // between the bands, left of the caption

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    box.show();
    QApplication::sendEvent(&box, &escape);
    EXPECT_TRUE(box.isVisible());
    box.done1();
    EXPECT_EQ(Config().CalendarPosValid, 1);
    EXPECT_EQ(Config().CalendarLeft, box.frameGeometry().left() - host.main.frameGeometry().left());
}

TEST_F(DayDialogs, CalendarDaysReadAsWholeDates) {
    q::MakeFolders(PersonalPath());
    std::ofstream(PersonalPath("feb14.txt"), std::ios::binary) << "Anna's birthday";
    FakeHost host;
    host.date = {2024, 2, 10, 6, 0, 0, 0, 0};
    CalendarBox box(&host.main, host);
    EXPECT_EQ(box.findChild<QPushButton*>("id510")->accessibleName(), "Saturday 10 February 2024");
    EXPECT_EQ(box.findChild<QPushButton*>("id514")->accessibleName(), "Wednesday 14 February 2024, personal day");
    std::filesystem::remove(PersonalPath("feb14.txt"));
}

// What the calendar shows fits it: the lists show their longest entry, the labels
// their text, nothing overlaps or reaches past the box's edges.
TEST_F(DayDialogs, CalendarLayoutFits) {
    FakeHost host;
    host.date = {2026, 9, 30, 3, 0, 0, 0, 0};
    CalendarBox box(&host.main, host);
    const QRect inside = box.rect();
    for (QWidget* w : box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(inside.contains(w->geometry())) << w->objectName().toStdString();
    QWidget* row[] = {Child<QWidget>(&box, "id103"), box.monthList(), Child<QWidget>(&box, "id104"), box.yearList()};
    for (int i = 0; i + 1 < 4; ++i)
        EXPECT_LT(row[i]->geometry().right(), row[i + 1]->geometry().left()) << i;
    for (QComboBox* c : {box.monthList(), box.yearList()})
        EXPECT_GE(c->width(), c->sizeHint().width()) << c->objectName().toStdString();
    const QFontMetrics label(box.captionFont(16, true));
    for (int i : {0, 2})
        EXPECT_LE(label.horizontalAdvance(row[i]->property("text").toString().remove(QLatin1Char('&'))), row[i]->width() - 2) << i;
    EXPECT_GE(row[0]->x(), 2);
}

// Tab runs from the lists through the days in order to "Done", also after a new month.
TEST_F(DayDialogs, CalendarTabOrder) {
    FakeHost host;
    host.date = {2026, 9, 30, 3, 0, 0, 0, 0};
    CalendarBox box(&host.main, host);
    box.chooseMonth(1);  // February: the buttons are made anew
    std::vector<std::string> order;
    QWidget* w = box.monthList();
    do {
        if (w->focusPolicy() & Qt::TabFocus && w->window() == &box) order.push_back(w->objectName().toStdString());
        w = w->nextInFocusChain();
    } while (w != box.monthList());
    std::vector<std::string> expected = {"id102", "id101"};
    for (int day = 1; day <= 28; ++day) expected.push_back("id" + std::to_string(500 + day));
    expected.insert(expected.end(), {"id1", "id9"});
    EXPECT_EQ(order, expected);
}

// A theme that outlines its text has the calendar's captions outlined too.
TEST_F(DayDialogs, CalendarCaptionsOutlinedAsTheThemeAsks) {
    for (bool outlined : {false, true}) {
        FakeHost host;
        host.date = {2026, 9, 30, 3, 0, 0, 0, 0};
        host.colours = {0x461E0A, 0xFFFFFF, 0xD9D9D9, outlined};
        CalendarBox box(&host.main, host);
        for (const char* name : {"id518", "heading3", "id103"}) {
            const QImage shot = Child<QWidget>(&box, name)->grab().toImage();
            int white = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) white += shot.pixel(x, y) == qRgb(255, 255, 255);
            EXPECT_EQ(white > 0, outlined) << name << " " << white;
        }
    }
}

TEST_F(DayDialogs, CalendarShowsOneBackgroundTheKeyboardAndSpacedHeadings) {
    FakeHost host;
    host.date = {2026, 9, 30, 3, 0, 0, 0, 0};
    CalendarBox box(&host.main, host);
    // Half of the box past the right edge of the window's picture: still one piece of it.
    box.move(2000 - box.width() / 2, 100);
    const QImage shot = box.grab().toImage();
    int desktop = 0, picture = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            desktop += shot.pixel(x, y) == qRgb(0x3A, 0x6E, 0xA5);
            picture += shot.pixel(x, y) == qRgb(0x90, 0x60, 0x30);
        }
    EXPECT_EQ(desktop, 0);
    EXPECT_GT(picture, shot.width() * shot.height() / 2);

    // The day with the keyboard's focus looks otherwise than without it.
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QWidget* day = Child<QWidget>(&box, "id512");
    const QImage before = day->grab().toImage();
    day->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(day->hasFocus());
    EXPECT_NE(day->grab().toImage(), before);

    // Each weekday heading leaves a gap to the next ("SUN MON TUE").
    const QFontMetrics heading(box.captionFont(11, false));
    for (const char* h : {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"})
        EXPECT_LE(heading.horizontalAdvance(h), Child<QWidget>(&box, "heading0")->width() - 4) << h;

    // The painted captions' keys go to their lists.
    QTest::keyClick(&box, Qt::Key_Y, Qt::AltModifier);
    EXPECT_EQ(box.focusWidget(), box.yearList());
    QTest::keyClick(&box, Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(box.focusWidget(), box.monthList());
}

TEST_F(DayDialogs, YearSelection) {
    const std::string folder = root + "/program";
    Write(folder + "/Quellary3.year", fixture::Bytes("y"));
    Write(folder + "/Other.YEAR", fixture::Bytes("y"));
    Write(folder + "/.old.year", fixture::Bytes("y"));
    {
        YearSelectBox box(nullptr, folder);
        EXPECT_EQ(Texts(box.list()), (std::vector<std::string>{"Other", "Quellary3"}));
        EXPECT_EQ(box.list()->currentRow(), 1);
        EXPECT_TRUE(Child(&box, "id1")->isEnabled());
        Shot(&box, "YearSelectBox");
    }
    Config().YearPath = "Gone.year";
    YearSelectBox box(nullptr, folder);
    EXPECT_TRUE(box.list()->selectedItems().isEmpty());
    EXPECT_FALSE(Child(&box, "id1")->isEnabled());
    box.list()->setCurrentRow(0);
    ASSERT_TRUE(Child(&box, "id1")->isEnabled());
    Child(&box, "id1")->click();
    EXPECT_EQ(box.result(), 1);
    EXPECT_EQ(Config().YearPath, "Other.year");
}

// The grid by keyboard alone: arrows by day and week across month ends, Page Up and
// Down by month (the day kept where the month has it), Home for today, the years' ends.
TEST_F(DayDialogs, CalendarGridByKeyboard) {
    q::SetClockSource([] { return std::time_t(1800000000); });
    const q::LocalTime now = q::ToLocalTime(1800000000);
    FakeHost host;
    host.date = {2024, 1, 31, 3, 0, 0, 0, 0};
    CalendarBox box(&host.main, host);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    struct Step {
        Qt::Key key;
        int year, month, day;
    } steps[] = {
        {Qt::Key_Right, 2024, 2, 1},    {Qt::Key_Left, 2024, 1, 31},   {Qt::Key_PageDown, 2024, 2, 29},
        {Qt::Key_Down, 2024, 3, 7},     {Qt::Key_Up, 2024, 2, 29},     {Qt::Key_PageUp, 2024, 1, 29},
        {Qt::Key_Up, 2024, 1, 22},      {Qt::Key_Home, now.year, now.month, now.day},
    };
    // Tab reaches the grid from the lists, on its first day; the keys go from the day focused.
    box.yearList()->setFocus();
    QTest::keyClick(box.yearList(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box.findChild<QWidget*>("id501"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(host.date.month, 12);
    EXPECT_EQ(host.date.day, 31);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(host.date.year, 2024);
    EXPECT_EQ(host.date.day, 31);
    for (const Step& s : steps) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, s.key);
        const std::string where = QKeySequence(s.key).toString().toStdString();
        EXPECT_EQ(host.date.year, s.year) << where;
        EXPECT_EQ(host.date.month, s.month) << where;
        EXPECT_EQ(host.date.day, s.day) << where;
        EXPECT_EQ(host.date.weekday, q::WeekdayOfDate(s.year, s.month, s.day)) << where;
        EXPECT_EQ(box.monthList()->currentIndex(), s.month - 1) << where;
        EXPECT_EQ(box.yearList()->currentText().toInt(), s.year) << where;
        // The focus is on the day shown, the next key goes on from there.
        QWidget* day = box.findChild<QWidget*>(QString("id%1").arg(500 + s.day));
        ASSERT_NE(day, nullptr) << where;
        EXPECT_TRUE(day->hasFocus()) << where;
        EXPECT_EQ(host.dayButton, day) << where;
    }
    // The calendar's first and last days stay put.
    box.goTo(1583, 1, 1);
    QTest::keyClick(box.findChild<QWidget*>("id501"), Qt::Key_Left);
    EXPECT_EQ(host.date.year, 1583);
    EXPECT_EQ(host.date.day, 1);
    box.goTo(2582, 12, 31);
    QTest::keyClick(box.findChild<QWidget*>("id531"), Qt::Key_PageDown);
    EXPECT_EQ(host.date.year, 2582);
    EXPECT_EQ(host.date.month, 12);
    EXPECT_EQ(host.date.day, 31);
    // The theme-coloured "Done" shows where the keyboard is, in the theme's text colour.
    auto* done = box.findChild<QPushButton*>("id1");
    const QImage plain = done->grab().toImage();
    done->setFocus();
    const QImage focused = done->grab().toImage();
    EXPECT_NE(plain, focused);
    // Its left side: dots of the text colour over a line of the outline colour.
    const QRgb side = focused.pixel(3, done->height() / 2) | 0xFF000000;
    EXPECT_TRUE(side == qRgb(0xFF, 0xFF, 0xFF) || side == qRgb(0, 0, 0)) << std::hex << side;
    EXPECT_NE(side, plain.pixel(3, done->height() / 2) | 0xFF000000);
    box.done1();
}
