// Printing from the program: the day as the window shows it into a PDF, the month,
// the dialog the menu opens, and a month printed through a real CUPS server.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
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
#include "print/printer/printer.h"
#include "config/settings.h"
#include "daydata/daytext.h"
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

// A real CUPS server of the test's own (a scratch configuration on a unix socket)
// with a cups-pdf queue: the month printed through Qt arrives as a PDF. First in the
// file, so the process meets CUPS with the test's server already set.
class CupsPrintTest : public PrintTest {};

std::string OutFolderOfCupsPdf() {
    // cups-pdf's own configuration says where it writes; ${HOME} is the job owner's home.
    std::string out = "${HOME}/PDF";
    const std::string conf = scratch::Slurp("/etc/cups/cups-pdf.conf");
    size_t at = 0;
    while ((at = conf.find("\nOut ", at)) != std::string::npos) {
        at += 5;
        out = conf.substr(at, conf.find('\n', at) - at);
    }
    const char* home = std::getenv("HOME");
    if (const size_t h = out.find("${HOME}"); h != std::string::npos) out.replace(h, 7, home ? home : "");
    return out;
}

TEST_F(CupsPrintTest, MonthArrivesThroughACupsPdfQueue) {
    if (RunCommand("command -v cupsd lpadmin lpstat >/dev/null 2>&1").code != 0 ||
        !fs::exists("/usr/lib/cups/backend/cups-pdf"))
        GTEST_SKIP() << "cups and printer-driver-cups-pdf are not installed";
    if (::getuid() != 0) GTEST_SKIP() << "cups-pdf runs its backend as root: a server of the test's own cannot start it";
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    const fs::path root = tmp_.path / "cups";
    for (const char* d : {"etc/ppd", "spool", "tmp", "cache", "state", "log"}) fs::create_directories(root / d);
    // The server's filters run as another user: they must reach the spool and the PPD.
    fs::permissions(tmp_.path, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(root, fs::perms::all, fs::perm_options::add);
    fs::permissions(root / "etc", fs::perms::all, fs::perm_options::add);
    for (const char* d : {"spool", "tmp", "cache", "state", "log"}) fs::permissions(root / d, fs::perms::all);
    const std::string socket = (root / "cups.sock").string();
    scratch::Spit(root / "etc/cupsd.conf", "Listen " + socket + "\nLogLevel info\nWebInterface No\nBrowsing No\n"
                                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    scratch::Spit(root / "etc/cups-files.conf",
                  "ServerRoot " + (root / "etc").string() + "\nRequestRoot " + (root / "spool").string() +
                      "\nTempDir " + (root / "tmp").string() + "\nCacheDir " + (root / "cache").string() +
                      "\nStateDir " + (root / "state").string() + "\nErrorLog " + (root / "log/error_log").string() +
                      "\nAccessLog " + (root / "log/access_log").string() + "\nPageLog " +
                      (root / "log/page_log").string() +
                      "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nSandboxing Relaxed\nSystemGroup root\n");
    const pid_t server = ::fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
        const std::string c = (root / "etc/cupsd.conf").string(), s = (root / "etc/cups-files.conf").string();
        ::execlp("cupsd", "cupsd", "-f", "-c", c.c_str(), "-s", s.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    struct Stop {
        pid_t pid;
        ~Stop() {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    } stop{server};
    for (int i = 0; i < 100 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!fs::exists(socket)) GTEST_SKIP() << "cupsd did not start: " << scratch::Slurp(root / "log/error_log");
    scratch::EnvOverride env("CUPS_SERVER", socket);
    const std::string ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
    auto added = RunCommand("lpadmin -p QuellaryPdf -E -v cups-pdf:/" + (fs::exists(ppd) ? " -P " + ppd : "") + " 2>&1");
    if (added.code != 0) GTEST_SKIP() << "the cups-pdf queue cannot be made: " << added.out;

    const fs::path out = OutFolderOfCupsPdf();
    // cups-pdf names its file after the job's title, blanks made underscores.
    const std::string title = "Quellary month " + std::to_string(::getpid());
    std::string fileTitle = title;
    for (char& c : fileTitle)
        if (c == ' ') c = '_';
    q::print::PrintSource source = PrintSourceFromState(state_);
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName("QuellaryPdf");
        ASSERT_TRUE(printer.isValid()) << "Qt does not see the test's queue";
        printer.setDocName(QString::fromStdString(title));
        ASSERT_TRUE(q::print::PrintPage(printer, {true, true}, source));
    }
    // The job runs through the server's filters to the backend, which writes the PDF.
    fs::path arrived;
    for (int i = 0; i < 300 && arrived.empty(); ++i) {
        std::error_code ec;
        for (auto it = fs::directory_iterator(out, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            if (it->path().extension() == ".pdf" && it->path().filename().string().find(fileTitle) == 0)
                arrived = it->path();
        if (arrived.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(arrived.empty()) << "no PDF arrived in " << out << "\n" << scratch::Slurp(root / "log/error_log");
    // The backend may still be writing: the file is whole once pdfinfo can read it.
    std::string info;
    for (int i = 0; i < 150 && info.find("Pages:") == std::string::npos; ++i) {
        info = RunCommand("pdfinfo '" + arrived.string() + "' 2>/dev/null").out;
        if (info.find("Pages:") == std::string::npos) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_NE(info.find("Pages:"), std::string::npos) << info;
    EXPECT_EQ(std::atoi(info.c_str() + info.find("Pages:") + 6), 1) << info;
    // The printer's PDF is the month's grid: a white page with many dark rules and figures.
    const std::string picture = tmp_.str("arrived");
    ASSERT_EQ(RunCommand("pdftoppm -r 30 -gray -singlefile '" + arrived.string() + "' '" + picture + "'").code, 0);
    const std::string pgm = scratch::Slurp(picture + ".pgm");
    const size_t header = pgm.find("255\n") + 4;
    ASSERT_GT(pgm.size(), header + 1000);
    size_t dark = 0;
    for (size_t i = header; i < pgm.size(); ++i) dark += uint8_t(pgm[i]) < 128;
    EXPECT_EQ(uint8_t(pgm[header]), 255) << "plain: the corner is white";
    EXPECT_GT(dark, 500u);
    fs::remove(arrived);
}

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
    // A file that cannot be made is a failure, not an empty success.
    EXPECT_FALSE(q::print::PrintToPdf(QString::fromStdString(tmp_.str("missing/day.pdf")), {false, true}, source));
    EXPECT_FALSE(fs::exists(tmp_.path / "missing"));
}

TEST_F(PrintTest, MonthShowsPersonalDaysAndTheDatesSections) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    scratch::Spit(tmp_.path / "data/Brontvale/Quellary 3/Personal/Dec24.TXT", "Grandma visits\r\n");
    // A calendar's events, as a subscription registers them at start-up.
    q::AddDaySectionSource(q::kSectionEvents, [](int y, int m, int d) {
        return y == 2027 && m == 12 && (d == 10 || d == 25) ? std::string("Choir rehearsal\r\n") : std::string();
    });
    struct Clear {
        ~Clear() { q::ClearDaySectionSources(); }
    } clear;
    q::print::PrintSource source = PrintSourceFromState(state_);
    const std::string day = tmp_.str("day.pdf");
    ASSERT_TRUE(q::print::PrintToPdf(QString::fromStdString(day), {false, true}, source));
    const std::string dayText = RunCommand("pdftotext '" + day + "' -").out;
    const size_t event = dayText.find("Choir rehearsal");
    EXPECT_NE(event, std::string::npos) << dayText;
    EXPECT_LT(event, dayText.find("Christmas")) << "the sections above the entry";
    const std::string pdf = tmp_.str("month.pdf");
    ASSERT_TRUE(q::print::PrintToPdf(QString::fromStdString(pdf), {true, true}, source));
    const std::string printed = RunCommand("pdftotext '" + pdf + "' -").out;
    EXPECT_NE(printed.find("December 2027"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Grandma visits"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Choir rehearsal"), std::string::npos) << printed;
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
