#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTabWidget>
#include <QTimer>
#include <cstdlib>
#include <set>

#include "config/settings.h"
#include "config/setup_binding.h"
#include "config/strings.h"
#include "dialogs/messages.h"
#include "dialogs/placebox.h"
#include "dialogs/setup.h"
#include "dialogs/sysinfo.h"

namespace {

int argc = 1;
char arg0[] = "test_setup_dialogs";
char* argv[] = {arg0, nullptr};
QApplication* app = new QApplication(argc, argv);

class SetupTest : public ::testing::Test {
protected:
    std::vector<std::string> messages;
    void SetUp() override {
        Config() = Settings();
        SetMessageHook([this](const char*, const std::string& text) {
            messages.push_back(text);
            return kAnswerNo;
        });
    }
    void TearDown() override {
        SetMessageHook({});
        Config() = Settings();
    }
    // Runs the sheet with `act` done on it once it is up.
    bool Run(std::function<void(SetupSheet*)> act, SetupActions actions = {}) {
        QTimer::singleShot(0, [act] {
            auto* sheet = qobject_cast<SetupSheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            act(sheet);
        });
        return RunSetup(nullptr, actions);
    }
};

QPushButton* Button(QWidget* w, const char* id) { return w->findChild<QPushButton*>(id); }

}  // namespace

TEST_F(SetupTest, EveryBoundRowIsOnItsPageInOrder) {
    SetupSheet sheet(nullptr, {});
    auto* tabs = sheet.findChild<QTabWidget*>();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Style");
    EXPECT_EQ(tabs->tabText(1), "Application");
    EXPECT_EQ(tabs->tabText(2), "Reminders");
    EXPECT_EQ(tabs->widget(0)->objectName(), "SetupPropertyOne");
    EXPECT_EQ(tabs->widget(1)->objectName(), "SetupPropertyTwo");
    std::set<int> onPages;
    for (const ConfigEntry& row : ConfigTable()) {
        if (row.control == 0) continue;
        const QString name = QString("id%1").arg(row.control);
        QWidget* w = sheet.findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << row.name;
        if (row.attributes & kConfigTrackBar) EXPECT_NE(qobject_cast<QSlider*>(w), nullptr) << row.name;
        else if (row.attributes & kConfigSpinBox) EXPECT_NE(qobject_cast<QSpinBox*>(w), nullptr) << row.name;
        else if (row.attributes & kConfigTimeOfDay) EXPECT_NE(qobject_cast<QTimeEdit*>(w), nullptr) << row.name;
        else EXPECT_NE(qobject_cast<QCheckBox*>(w), nullptr) << row.name;
        onPages.insert(row.control);
    }
    // 12 boxes on Style, 8 boxes and the track bar on Application, 2 boxes and 2 fields on Reminders.
    EXPECT_EQ(onPages.size(), 25u);
    EXPECT_EQ(Button(&sheet, "id124")->text(), "Select...");
    EXPECT_EQ(Button(&sheet, "id125")->text(), "Select year file...");
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(SetupTest, OkStoresEveryToggledBoxAndCancelNone) {
    Settings before = Config();
    // Cancel after toggling every box: no value changes.
    Run([](SetupSheet* s) {
        for (QCheckBox* box : s->findChildren<QCheckBox*>()) box->click();
        Button(s, "id2")->click();
    });
    for (const ConfigEntry& row : ConfigTable()) {
        if (row.control && row.number) {
            EXPECT_EQ(Config().*row.number, before.*row.number) << row.name;
        }
    }

    Run([](SetupSheet* s) {
        for (QCheckBox* box : s->findChildren<QCheckBox*>()) box->click();
        Button(s, "id1")->click();
    });
    for (const ConfigEntry& row : ConfigTable()) {
        if (row.control && row.kind == kConfigFlag) {
            EXPECT_EQ(Config().*row.number, before.*row.number ? 0 : 1) << row.name;
        }
    }
}

TEST_F(SetupTest, RestartMessageComesFromTheCommandNotFromAChangedValue) {
    const std::string restart = LoadText(kTextRestartNeeded);
    // A plain box: no message.
    Run([](SetupSheet* s) {
        s->findChild<QCheckBox*>("id114")->click();
        Button(s, "id1")->click();
    });
    EXPECT_TRUE(messages.empty());
    // "Add to system tray" toggled and back, then Cancel: the message, and nothing changed.
    Run([](SetupSheet* s) {
        s->findChild<QCheckBox*>("id111")->click();
        s->findChild<QCheckBox*>("id111")->click();
        Button(s, "id2")->click();
    });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], restart);
    EXPECT_EQ(Config().AddToSystemTray, 0);
}

TEST_F(SetupTest, TrackBarShowsAndWritesTheClampedSpeed) {
    Config().AnimationSpeed = 700;
    Run([](SetupSheet* s) {
        auto* slider = s->findChild<QSlider*>("id112");
        EXPECT_EQ(slider->minimum(), 10);
        EXPECT_EQ(slider->maximum(), 500);
        EXPECT_EQ(slider->tickInterval(), 10);
        EXPECT_EQ(slider->value(), 500);
        Button(s, "id1")->click();
    });
    EXPECT_EQ(Config().AnimationSpeed, 500);
    Config().AnimationSpeed = -5;
    Run([](SetupSheet* s) { Button(s, "id1")->click(); });
    EXPECT_EQ(Config().AnimationSpeed, 10);
}

TEST_F(SetupTest, YearSelectionSetsTheRestartFlagOnlyWhenConfirmed) {
    int randomLists = 0;
    bool confirm = false;
    SetupActions actions;
    actions.selectRandomThemes = [&](QWidget*) { ++randomLists; };
    actions.selectYearFile = [&](QWidget*) { return confirm; };
    Run([](SetupSheet* s) {
        Button(s, "id124")->click();
        Button(s, "id125")->click();
        Button(s, "id1")->click();
    }, actions);
    EXPECT_EQ(randomLists, 1);
    EXPECT_TRUE(messages.empty());
    confirm = true;
    Run([](SetupSheet* s) {
        Button(s, "id125")->click();
        Button(s, "id2")->click();
    }, actions);
    EXPECT_EQ(messages.size(), 1u);
}

// The place box from the Application page: a bad latitude keeps it open with the
// reason, a good one is stored by the sheet's OK (and only by it).
TEST_F(SetupTest, PlaceBoxRefusesBadCoordinatesAndOkStoresTheTypedPlace) {
    std::string problem;
    auto pressPlace = [&problem](SetupSheet* s, const char* lat, bool cancelSheet) {
        QTimer::singleShot(0, [&problem, lat] {
            auto* box = qobject_cast<PlaceBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->objectName(), "PlaceBox");
            box->findChild<QRadioButton*>("id204")->setChecked(true);
            EXPECT_TRUE(box->findChild<QLineEdit*>("id205")->isEnabled());
            EXPECT_FALSE(box->findChild<QComboBox*>("id203")->isEnabled());
            box->findChild<QLineEdit*>("id205")->setText("95");
            box->findChild<QLineEdit*>("id206")->setText("13.405");
            Button(box, "id1")->click();
            EXPECT_TRUE(box->isVisible());
            problem = box->findChild<QLabel*>("id207")->text().toStdString();
            box->findChild<QLineEdit*>("id205")->setText(lat);
            Button(box, "id1")->click();
        });
        Button(s, "id132")->click();
        Button(s, cancelSheet ? "id2" : "id1")->click();
    };
    Run([&](SetupSheet* s) { pressPlace(s, "52.52", true); });
    EXPECT_EQ(problem, "Latitude 95 is outside -90 to 90");
    EXPECT_EQ(Config().Place, "");
    Run([&](SetupSheet* s) {
        EXPECT_TRUE(s->findChild<QCheckBox*>("id130")->isChecked());
        EXPECT_TRUE(s->findChild<QCheckBox*>("id131")->isChecked());
        s->findChild<QCheckBox*>("id131")->click();
        pressPlace(s, "-33.87", false);
    });
    EXPECT_EQ(Config().Place, "-33.8700,13.4050");
    EXPECT_EQ(Config().ShowSunTimes, 0);
    EXPECT_EQ(Config().ShowMovableDays, 1);
}

TEST(SysInfo, FieldsInTheirOrderWithLabelsAndFormats) {
    std::vector<SysInfoField> f = SysInfoFields(1920, 1080, 32);
    std::vector<int> ids;
    for (const SysInfoField& x : f) ids.push_back(x.id);
    EXPECT_EQ(ids, (std::vector<int>{101, 112, 102, 103, 104, 110, 105, 106, 107, 111}));
    EXPECT_EQ(f[0].label, "Screen width:");
    EXPECT_EQ(f[0].value, "1920");
    EXPECT_EQ(f[1].label, "Screen height:");
    EXPECT_EQ(f[1].value, "1080");
    EXPECT_EQ(f[2].label, "Screen depth:");
    EXPECT_EQ(f[2].value, "32 bits");
    EXPECT_TRUE(f[3].value == "Yes" || f[3].value == "No");
    EXPECT_NE(f[5].value.find("16,777,216"), std::string::npos);
    EXPECT_EQ(SysInfoFields(640, 480, 8)[5].value.find("16,777,216"), std::string::npos);
    EXPECT_NE(SysInfoFields(640, 480, 8)[5].value.find(" 256 "), std::string::npos);
    EXPECT_EQ(f[6].label, "System version:");
    EXPECT_FALSE(f[6].value.empty());
    EXPECT_EQ(f[9].value.substr(f[9].value.size() - 10), " megabytes");
    // A desktop scaled for a font DPI of 120 still reports the screen's own pixels.
    EXPECT_EQ(DevicePixelSize(QSize(1280, 800), 1.25), QSize(1600, 1000));
    EXPECT_EQ(DevicePixelSize(QSize(1366, 768), 1.0), QSize(1366, 768));
    EXPECT_EQ(DevicePixelSize(QSize(1707, 960), 1.5), QSize(2561, 1440));
    SysInfoBox box(nullptr, {});
    EXPECT_EQ(box.objectName(), "SysInfoBox");
    EXPECT_EQ(box.windowTitle(), "System Information");
    EXPECT_EQ(box.findChild<QLabel*>("id101")->text().toInt() > 0, true);
}

TEST_F(SetupTest, ReminderFieldsStoreTheirNumbersClamped) {
    Config().ReminderLeadMinutes = 99999;  // a hand-edited file
    Config().ReminderAllDayMinute = 540;
    Run([](SetupSheet* s) {
        auto* lead = s->findChild<QSpinBox*>("id141");
        EXPECT_EQ(lead->value(), 1440);
        lead->setValue(30);
        auto* time = s->findChild<QTimeEdit*>("id142");
        EXPECT_EQ(time->time(), QTime(9, 0));
        time->setTime(QTime(7, 45));
        if (const char* out = std::getenv("QUELLARY_SETUP_SNAPSHOT")) {
            s->findChild<QTabWidget*>()->setCurrentIndex(2);
            s->grab().save(out);
        }
        Button(s, "id1")->click();
    });
    EXPECT_EQ(Config().ReminderLeadMinutes, 30);
    EXPECT_EQ(Config().ReminderAllDayMinute, 7 * 60 + 45);
}
