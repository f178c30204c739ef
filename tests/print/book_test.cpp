// The year as a PDF book, made by quellary-tool and read back with poppler's tools.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "daydata/calendar.h"
#include "daydata/yearfile.h"
#include "platform/memblock.h"
#include "platform/text.h"
#include "print/book.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;
using scratch::RunCommand;

const std::string kTool = QUELLARY_PROGRAM_DIR "/quellary-tool";

bool HavePoppler() { return RunCommand("command -v pdfinfo pdftotext pdffonts pdftoppm >/dev/null 2>&1").code == 0; }

std::string PageText(const std::string& pdf, int page) {
    return RunCommand("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf +
                      "' - 2>/dev/null")
        .out;
}

int PageCount(const std::string& pdf) {
    const std::string info = RunCommand("pdfinfo '" + pdf + "' 2>/dev/null").out;
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The first line of the sample year's entry for a date, in UTF-8.
std::string EntryTitle(int month, int day) {
    q::YearFile file(QUELLARY_PROGRAM_DIR "/Quellary3.year");
    q::YearHeader header;
    if (!file.IsOpen() || !q::ReadYearHeader(file, header)) return {};
    q::Block block(q::ReadEntryText(file, header, q::DayIndexOfDate(month, day)));
    q::Locked<char> t(block.get());
    if (!t) return {};
    std::string text(t.get(), strnlen(t.get(), t.size()));
    text = text.substr(0, text.find_first_of("\r\n"));
    return q::Cp1252ToUtf8(text);
}

class BookTest : public ::testing::Test {
protected:
    scratch::TempDir tmp_{"quellary-book"};
    std::string Env() const {
        return "XDG_DATA_HOME='" + tmp_.str("data") + "' XDG_CONFIG_HOME='" + tmp_.str("config") + "' ";
    }
    scratch::CommandResult Book(const std::string& args, const std::string& prefix = {}) {
        return RunCommand(prefix + Env() + kTool + " book " + args + " 2>&1");
    }
    void SetUp() override {
        if (!HavePoppler()) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext, pdffonts, pdftoppm) are not installed";
    }
};

// The whole year once: the pages the plan promises, 25 December's title on its page,
// every month's grid page, embedded fonts, an outline entry per month.
TEST_F(BookTest, WholeYear) {
    const std::string pdf = tmp_.str("b.pdf");
    auto r = Book("--year 2027 --out '" + pdf + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    const q::print::BookPlan plan = q::print::PlanBook(2027, false);
    EXPECT_EQ(plan.pages, 1 + 12 + 365);
    EXPECT_EQ(PageCount(pdf), plan.pages);

    const std::string title = EntryTitle(12, 25);
    ASSERT_FALSE(title.empty());
    const int page = plan.DayPage(12, 25);
    EXPECT_EQ(page, 372);
    const std::string text = PageText(pdf, page);
    EXPECT_NE(text.find(title), std::string::npos) << text;
    EXPECT_NE(text.find("December 25, 2027"), std::string::npos) << text;
    EXPECT_EQ(PageText(pdf, page - 1).find("December 25, 2027"), std::string::npos);
    for (int m = 1; m <= 12; ++m) {
        const std::string name = q::kMonthNames[m - 1];
        EXPECT_NE(PageText(pdf, plan.monthPage[m]).find(name + " 2027"), std::string::npos) << name;
    }
    EXPECT_NE(text.find(std::to_string(page)), std::string::npos) << "page number";

    // Every font is embedded: the "emb" column says yes on each line.
    const std::string fonts = RunCommand("pdffonts '" + pdf + "'").out;
    int lines = 0;
    size_t at = fonts.find("---");
    at = fonts.find('\n', at);
    for (size_t next; at != std::string::npos && (next = fonts.find('\n', at + 1)) != std::string::npos; at = next) {
        const std::string line = fonts.substr(at + 1, next - at - 1);
        if (line.empty()) continue;
        ++lines;
        EXPECT_NE(line.find(" yes "), std::string::npos) << line;
        EXPECT_EQ(line.find(" no "), std::string::npos) << line;
    }
    EXPECT_GT(lines, 0) << fonts;

    const std::string bytes = scratch::Slurp(pdf);
    EXPECT_NE(bytes.find("/Outlines"), std::string::npos);
    for (const char* name : q::kMonthNames) EXPECT_NE(bytes.find(std::string("/Title (") + name + ")"), std::string::npos);
    EXPECT_NE(bytes.find("/Title (Quellary 3: the year 2027)"), std::string::npos);
}

// Half pages, a month range, plain black on white, and a personal day on the grid
// and on its page.
TEST_F(BookTest, HalfPagesPlainWithPersonalDay) {
    scratch::Spit(tmp_.path / "data/Brontvale/Quellary 3/Personal/FEB29.TXT", "Leap party\r\nBring a cake.\r\n");
    const std::string pdf = tmp_.str("leap.pdf");
    auto r = Book("--year 2028 --months 2 --half --plain --paper letter --out '" + pdf + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    const q::print::BookPlan plan = q::print::PlanBook(2028, true, 2, 2);
    EXPECT_EQ(plan.pages, 1 + 1 + 15);
    EXPECT_EQ(PageCount(pdf), plan.pages);
    EXPECT_NE(PageText(pdf, plan.monthPage[2]).find("Leap party"), std::string::npos);
    const std::string last = PageText(pdf, plan.DayPage(2, 29));
    EXPECT_NE(last.find("Bring a cake."), std::string::npos) << last;
    EXPECT_NE(last.find("February 29, 2028"), std::string::npos);
    EXPECT_NE(PageText(pdf, plan.DayPage(2, 28)).find("February 27, 2028"), std::string::npos) << "two days a page";
    EXPECT_NE(RunCommand("pdfinfo '" + pdf + "'").out.find("612 x 792"), std::string::npos);
    // Not on a terminal: no progress line in the output.
    EXPECT_EQ(r.out.find("page 1 of"), std::string::npos) << r.out;
    // On a terminal (a pseudo-terminal through script(1)): one line, rewritten page by page.
    if (RunCommand("command -v script >/dev/null 2>&1").code == 0) {
        auto t = RunCommand("script -qec \"" + Env() + kTool + " book --year 2028 --months 2 --half --plain --out '" +
                            tmp_.str("tty.pdf") + "'\" /dev/null");
        EXPECT_EQ(t.code, 0) << t.out;
        EXPECT_NE(t.out.find("\rquellary-tool book: page 1 of 17\rquellary-tool book: page 2 of 17"), std::string::npos)
            << t.out;
        EXPECT_NE(t.out.find("page 17 of 17\r\n"), std::string::npos) << t.out;
    }

    // Plain pages are white where nothing is drawn, and the picture is there in colour.
    const std::string png = tmp_.str("page");
    ASSERT_EQ(RunCommand("pdftoppm -r 50 -singlefile -f 3 -l 3 '" + pdf + "' '" + png + "'").code, 0);
    const std::string ppm = scratch::Slurp(png + ".ppm");
    ASSERT_GT(ppm.size(), 100u);
    const size_t header = ppm.find("255\n") + 4;
    EXPECT_EQ(uint8_t(ppm[header]), 255) << "top-left corner is white";
    EXPECT_EQ(uint8_t(ppm[ppm.size() - 1]), 255) << "bottom-right corner is white";
    size_t coloured = 0;
    for (size_t i = header; i + 2 < ppm.size(); i += 3)
        coloured += std::abs(int(uint8_t(ppm[i])) - int(uint8_t(ppm[i + 2]))) > 40;
    EXPECT_GT(coloured, 20u) << "the day's picture";
}

TEST_F(BookTest, BadInput) {
    fs::create_directories(tmp_.path / "out");
    scratch::Spit(tmp_.path / "file", "not a folder");
    struct Case {
        std::string args;
        int code;
        const char* says;
    } cases[] = {
        {"--year 1582 --out x.pdf", 2, "--year takes a year from 1583 to 2582"},
        {"--year 2583 --out x.pdf", 2, "--year takes a year"},
        {"--year 2027", 2, "--out is needed"},
        {"--year 2027 --out x.pdf --paper a5", 2, "--paper is a4 or letter"},
        {"--year 2027 --out x.pdf --months 5-3", 2, "--months"},
        {"--year 2027 --out '" + tmp_.str("missing/x.pdf") + "'", 1, "cannot write in"},
        {"--year 2027 --out '" + tmp_.str("file/x.pdf") + "'", 1, "Not a directory"},
    };
    for (const Case& c : cases) {
        auto r = Book(c.args);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }

    // A theme that cannot be loaded: the plain layout, said once.
    const std::string pdf = tmp_.str("out/t.pdf");
    auto r = Book("--year 2027 --months 1 --theme 'No such theme' --out '" + pdf + "'");
    EXPECT_EQ(r.code, 0) << r.out;
    const std::string warning = "the theme 'No such theme' cannot be loaded; the plain layout is used";
    const size_t first = r.out.find(warning);
    EXPECT_NE(first, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(warning, first + 1), std::string::npos);
    EXPECT_EQ(PageCount(pdf), 1 + 1 + 31);

    // A personal day far longer than a page: the book is made, and the cut is said.
    std::string longDay;
    for (int i = 0; i < 3000; ++i) longDay += "Line " + std::to_string(i) + " of a very long diary\r\n";
    scratch::Spit(tmp_.path / "data/Brontvale/Quellary 3/Personal/MAR03.TXT", longDay);
    r = Book("--year 2027 --months 3 --plain --out '" + tmp_.str("out/long.pdf") + "'");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("1 day text was too long for its page and cut: March 3\n"), std::string::npos) << r.out;
    fs::remove(tmp_.path / "out/long.pdf");

    // A full disk (a file size limit in the child): the error said, the earlier
    // file kept, no partial PDF left behind.
    const std::string full = tmp_.str("out/full.pdf");
    scratch::Spit(full, "the book of last year");
    r = Book("--year 2027 --months 1 --out '" + full + "'", "ulimit -f 256; ");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("writing " + full + " failed: File too large"), std::string::npos) << r.out;
    EXPECT_EQ(scratch::Slurp(full), "the book of last year");
    int files = 0;
    for (const auto& e : fs::directory_iterator(tmp_.path / "out")) files += e.is_regular_file();
    EXPECT_EQ(files, 2) << "t.pdf and full.pdf only";
}

}  // namespace
