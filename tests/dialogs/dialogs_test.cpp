#include <gtest/gtest.h>

#include "tests/support/dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "config/settings.h"
#include "dialogs/document.h"
#include "dialogs/help.h"
#include "dialogs/messages.h"
#include "dialogs/ramp.h"

namespace {

int argc = 1;
char arg0[] = "test_dialogs";
char* argv[] = {arg0, nullptr};
QApplication* app = new QApplication(argc, argv);

struct Recorder {
    std::vector<std::vector<std::string>> calls;
    int succeedAt = -1;  // index of the attempt that starts, -1 for none
    q::docs::Launcher launcher() {
        return [this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return int(calls.size()) - 1 == succeedAt;
        };
    }
};

class DialogsTest : public ::testing::Test {
protected:
    void TearDown() override {
        q::docs::SetLauncher({});
        SetMessageHook({});
    }
};

}  // namespace

TEST_F(DialogsTest, Addresses) {
    struct Case {
        const char* path;
        std::optional<std::string_view> anchor;
        const char* address;
    } cases[] = {
        {"http://example.org/a b.htm", std::string_view("#X"), "http://example.org/a%20b.htm"},
        {"/opt/my docs/html/manual.htm", std::string_view("#TOP ONE"),
         "file:///opt/my%20docs/html/manual.htm#TOP%20ONE"},
        {"/a\\b%c#d.htm", std::nullopt, "file:///a\\b%c#d.htm"},
    };
    for (const Case& c : cases) EXPECT_EQ(q::docs::DocumentAddress(c.path, c.anchor), c.address) << c.path;
}

TEST_F(DialogsTest, BrowsersInOrderThenDesktopOpener) {
    Recorder none;
    q::docs::SetLauncher(none.launcher());
    EXPECT_FALSE(q::docs::LaunchDocument("/x y/m.htm", std::string_view("#A"), true));
    const auto& order = q::docs::BrowserOrder();
    ASSERT_EQ(none.calls.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(none.calls[i], (std::vector<std::string>{order[i], "file:///x%20y/m.htm#A"}));
    // The user's default browser comes first; the named browsers are the fallbacks.
    EXPECT_EQ(none.calls.front()[0], "xdg-open");
    EXPECT_EQ(none.calls.back()[0], "x-www-browser");

    Recorder second;
    second.succeedAt = 1;
    q::docs::SetLauncher(second.launcher());
    EXPECT_TRUE(q::docs::LaunchDocument("/m.htm", std::nullopt, false));
    EXPECT_EQ(second.calls.size(), 2u);
}

TEST_F(DialogsTest, NothingOpensShowsTheMessage) {
    Recorder none;
    q::docs::SetLauncher(none.launcher());
    std::vector<std::string> shown;
    SetMessageHook([&](const char* name, const std::string& text) {
        shown.push_back(std::string(name) + ":" + text);
        return 0;
    });
    EXPECT_FALSE(OpenDocument(nullptr, "/nowhere.htm", std::nullopt, false));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("MessageBox:There has been an error displaying the manual page", 0), 0u);
    EXPECT_NE(shown[0].find("no web browser"), std::string::npos);
    EXPECT_EQ(shown[0].find(".HTM"), std::string::npos);
}

TEST_F(DialogsTest, HelpTopicAndManualAddresses) {
    SetDocumentFolder("/prog/");
    Recorder first;
    first.succeedAt = 0;
    q::docs::SetLauncher(first.launcher());
    OpenHelpTopic(nullptr, "ANIMATION");
    ASSERT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(first.calls[0][1], "file:///prog/html/referenc.htm#ANIMATION");

    Config().WarnShowManual = 1;
    int warnings = 0;
    SetMessageHook([&](const char* name, const std::string&) {
        warnings += std::string(name) == "WarningBox";
        return 0;
    });
    first.calls.clear();
    OpenManual(nullptr);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(first.calls.at(0)[1], "file:///prog/html/manual.htm#DOCUMENTATION");
    Config().WarnShowManual = 0;
    OpenManual(nullptr);
    EXPECT_EQ(warnings, 1);
    SetDocumentFolder({});
}

TEST_F(DialogsTest, RampsAndCentring) {
    using q::look::RampColour;
    EXPECT_EQ(RampColour(0x000000, 0xFFFFFF, 0, 4), 0x000000u);
    EXPECT_EQ(RampColour(0x000000, 0xFFFFFF, 3, 4), 0xBFBFBFu);  // 191.25
    EXPECT_EQ(RampColour(0x0000FF, 0x000000, 1, 2), 0x000080u);  // 127.5 rounds up
    EXPECT_EQ(RampColour(0x102030, 0x102030, 2, 3), 0x102030u);
    EXPECT_EQ(q::look::CentredPosition(1024, 768, 401, 200), std::make_pair(311, 284));
    EXPECT_EQ(q::look::CentredPosition(300, 200, 401, 301), std::make_pair(-50, -50));
}

TEST_F(DialogsTest, YesNoStartsOnNoAndAnswers) {
    bool focusOnNo = false;
    WhenModal([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), "YesNoBox");
        auto* no = w->findChild<QPushButton*>("id7");
        ASSERT_NE(no, nullptr);
        focusOnNo = no->hasFocus() || w->focusWidget() == no;
        w->findChild<QPushButton*>("id6")->click();
    });
    EXPECT_EQ(AskYesNo(nullptr, "Delete?"), kAnswerYes);
    EXPECT_TRUE(focusOnNo);
    WhenModal([](QWidget* w) { w->close(); });
    EXPECT_EQ(AskYesNo(nullptr, "Delete?"), kAnswerNo);
}

TEST_F(DialogsTest, WarningWritesTheFlagAtOnce) {
    int flag = 1;
    int seenBeforeOk = -1;
    WhenModal([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), "WarningBox");
        EXPECT_EQ(w->windowTitle(), "Warning");
        auto* check = w->findChild<QCheckBox*>("id102");
        ASSERT_NE(check, nullptr);
        EXPECT_TRUE(check->isChecked());
        check->setChecked(false);
        seenBeforeOk = flag;
        w->findChild<QPushButton*>("id1")->click();
    });
    ShowWarning(nullptr, "Careful \x97 now", &flag);
    EXPECT_EQ(seenBeforeOk, 0);
    EXPECT_EQ(flag, 0);

    // With the flag at 0 nothing is shown: a box would block here with no one to close it.
    bool hooked = false;
    SetMessageHook([&](const char*, const std::string&) {
        hooked = true;
        return 0;
    });
    ShowWarning(nullptr, "again", &flag);
    EXPECT_FALSE(hooked);
}

TEST_F(DialogsTest, MessageShowsCp1252Text) {
    QString seen;
    WhenModal([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), "MessageBox");
        seen = w->findChild<QWidget*>("id101")->property("text").toString();
        w->findChild<QPushButton*>("id1")->click();
    });
    ShowMessage(nullptr, "caf\xe9 \x85");
    EXPECT_EQ(seen, QString::fromUtf8("caf\u00e9 \u2026"));
}

TEST_F(DialogsTest, OwnerButtonLook) {
    QPalette pal;
    pal.setColor(QPalette::Button, QColor(0x80, 0x80, 0x80));
    pal.setColor(QPalette::Light, QColor(0xFF, 0xFF, 0xFF));
    pal.setColor(QPalette::Dark, QColor(0x00, 0x00, 0x00));
    pal.setColor(QPalette::ButtonText, QColor(0, 0, 0));
    auto paint = [&](bool pressed) {
        QImage img(40, 20, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        PaintOwnerButton(p, img.rect(), QString(), pressed, true, pal);
        return img;
    };
    QImage up = paint(false);
    EXPECT_EQ(up.pixel(0, 0), 0u);                      // corners left alone
    EXPECT_EQ(up.pixel(20, 0), qRgb(0xFF, 0xFF, 0xFF)); // top ramp starts at the light colour
    EXPECT_EQ(up.pixel(20, 10), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(up.pixel(20, 19), qRgb(0x20, 0x20, 0x20)); // last bottom line: 128 - 3*128/4
    QImage down = paint(true);
    EXPECT_EQ(down.pixel(20, 1), qRgb(0, 0, 0));         // pressed band
    EXPECT_EQ(down.pixel(1, 10), qRgb(0, 0, 0));
    EXPECT_EQ(down.pixel(20, 2), qRgb(0xFF, 0xFF, 0xFF)); // ramps moved down by 2
}
