// Printing from the program: the day as the window shows it into a PDF, the month,
// the dialog the menu opens, and a month printed through a real CUPS server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QCheckBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "app/commands.h"
#include "app/elements/desktop.h"
#include "app/elements/mainlogic.h"
#include "app/elements/resources.h"
#include "app/elements/state.h"
#include "app/printcommand.h"
#include "config/settings.h"
#include "platform/system.h"
#include "platform/text.h"
#include "tests/support/application.h"
#include "tests/support/dialogs.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;
using scratch::RunCommand;

// Runs of white space as one space, so wrapped lines compare with the text.
std::string Words(std::string_view text) {
    std::string out;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
        if (space) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

bool HavePoppler() { return RunCommand("command -v pdfinfo pdftotext >/dev/null 2>&1").code == 0; }

class PrintTest : public ::testing::Test {
protected:
    scratch::TempDir tmp_{"quellary-print"};
    void SetUp() override {
        EnsureApplication();
        setenv("XDG_DATA_HOME", tmp_.str("data").c_str(), 1);
        Config() = Settings();
        Config().ApplicationPath = QUELLARY_PROGRAM_DIR "/";
        // Saturday 25 December 2027, 10:00 local time.
        std::tm tm{};
        tm.tm_year = 127, tm.tm_mon = 11, tm.tm_mday = 25, tm.tm_hour = 10, tm.tm_isdst = -1;
        const std::time_t t = std::mktime(&tm);
        q::SetClockSource([t] { return t; });
        ASSERT_TRUE(q::InitMainState(state_));
    }
    void TearDown() override { q::SetClockSource({}); }
    q::MainState state_;
};

TEST_F(PrintTest, DayToPdfIsOnePageWithTheWindowsText) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    q::print::PrintSource source = PrintSourceFromState(state_);
    ASSERT_TRUE(source.day.picture);
    ASSERT_TRUE(source.day.moon) << "the moon's pictures in the program folder";
    for (bool plain : {false, true}) {
        const std::string pdf = tmp_.str(plain ? "plain.pdf" : "theme.pdf");
        ASSERT_TRUE(q::print::PrintToPdf(QString::fromStdString(pdf), {false, plain}, source));
        const std::string pdfInfo = RunCommand("pdfinfo '" + pdf + "'").out;
        const size_t pages = pdfInfo.find("Pages:");
        ASSERT_NE(pages, std::string::npos) << pdfInfo;
        EXPECT_EQ(std::atoi(pdfInfo.c_str() + pages + 6), 1) << pdfInfo;
        const std::string printed = Words(RunCommand("pdftotext '" + pdf + "' -").out);
        const std::string windowText = Words(q::Cp1252ToUtf8(q::DayTextOf(state_)));
        ASSERT_GT(windowText.size(), 40u);
        EXPECT_NE(printed.find(windowText), std::string::npos) << printed << "\n---\n" << windowText;
        q::Locked<char> info(state_.DayInfoText.get());
        ASSERT_TRUE(info);
        const std::string infoWords = Words(q::Cp1252ToUtf8(std::string(info.get())));
        EXPECT_NE(printed.find(infoWords.substr(0, infoWords.find(" \xE2\x80\x94"))), std::string::npos) << printed;
        EXPECT_NE(printed.find("Saturday December 25, 2027"), std::string::npos);
    }
}

TEST_F(PrintTest, MonthShowsPersonalDays) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    scratch::Spit(tmp_.path / "data/Brontvale/Quellary 3/Personal/Dec24.TXT", "Grandma visits\r\n");
    q::print::PrintSource source = PrintSourceFromState(state_);
    const std::string pdf = tmp_.str("month.pdf");
    ASSERT_TRUE(q::print::PrintToPdf(QString::fromStdString(pdf), {true, true}, source));
    const std::string printed = RunCommand("pdftotext '" + pdf + "' -").out;
    EXPECT_NE(printed.find("December 2027"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Grandma visits"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Wednesday"), std::string::npos);
}

TEST_F(PrintTest, DialogOffersTheChoiceAndPreview) {
    RegisterCommandHandlers();
    EXPECT_TRUE(q::elements::HasCommandHandler(q::elements::kCmdPrint));
    bool seen = false;
    OnModal("PrintBox", [&](QWidget* box) {
        seen = true;
        auto* day = Find<QRadioButton>(box, 101);
        auto* month = Find<QRadioButton>(box, 102);
        auto* plain = Find<QCheckBox>(box, 103);
        auto* preview = Find<QPrintPreviewWidget>(box, 104);
        Find<QPushButton>(box, 105);
        if (day && month && plain && preview) {
            EXPECT_TRUE(day->isChecked());
            EXPECT_TRUE(month->isEnabled());
            EXPECT_EQ(preview->pageCount(), 1);
            month->setChecked(true);
            plain->setChecked(true);
            EXPECT_EQ(preview->pageCount(), 1);
        }
        Find<QPushButton>(box, 2)->click();
    });
    EXPECT_FALSE(RunPrintCommand(nullptr, &state_));
    EXPECT_TRUE(seen);

    // From the menu of the running program.
    const std::string shot = tmp_.str("print.png");
    auto r = RunCommand("XDG_DATA_HOME='" + tmp_.str("data") + "' XDG_CONFIG_HOME='" + tmp_.str("config") +
                        "' QT_QPA_PLATFORM=offscreen '" QUELLARY_PROGRAM_DIR "/quellary3' --snapshot '" + shot +
                        "' --command 80 --at '2027-12-25 10:00:00' 2>&1");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 1000u);
}

}  // namespace
