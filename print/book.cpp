#include "print/book.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "config/translate.h"
#include "daydata/calendar.h"
#include "print/content.h"
#include "daydata/moon.h"
#include "platform/files.h"

namespace q::print {

namespace {

int DaysIn(int year, int month) { return kMonthLengths[IsLeapYear(year)][month - 1]; }

}  // namespace

int BookPlan::DayPage(int month, int day) const {
    if (month < firstMonth || month > lastMonth || day < 1 || day > DaysIn(year, month)) return 0;
    return monthPage[month] + (half ? (day + 1) / 2 : day);
}

BookPlan PlanBook(int year, bool halfPages, int firstMonth, int lastMonth) {
    BookPlan plan;
    plan.year = year;
    plan.half = halfPages;
    plan.firstMonth = firstMonth;
    plan.lastMonth = lastMonth;
    plan.monthPage.assign(13, 0);
    int page = 1;  // the title page
    for (int m = firstMonth; m <= lastMonth; ++m) {
        plan.monthPage[m] = ++page;
        const int days = DaysIn(year, m);
        page += halfPages ? (days + 1) / 2 : days;
    }
    plan.pages = page;
    return plan;
}

bool WriteBook(const BookOptions& o, std::string& error) {
    const BookPlan plan = PlanBook(o.year, o.halfPages, o.firstMonth, o.lastMonth);
    const std::string folder = FolderOf(o.outPath);
    std::string tmpl = JoinPath(folder.empty() ? "." : folder, "." + BaseName(o.outPath) + ".XXXXXX");
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = q::TranslateWith("Print", QT_TRANSLATE_NOOP("Print", "cannot write in %1: %2"), {folder.empty() ? std::string(".") : folder, std::strerror(errno)});
        return false;
    }
    ::fchmod(fd, 0644);
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        error = q::TranslateWith("Print", QT_TRANSLATE_NOOP("Print", "cannot write: %1"), {std::strerror(errno)});
        ::close(fd);
        ::unlink(name.data());
        return false;
    }
    auto fail = [&](const std::string& why) {
        std::fclose(file);
        ::unlink(name.data());
        error = why;
        return false;
    };
    const double w = o.letter ? kLetterWidth : kA4Width, h = o.letter ? kLetterHeight : kA4Height;
    int writeErrno = 0;
    {
        PdfCanvas pdf(file, w, h, o.meta);
        auto failed = [&] {
            writeErrno = pdf.WriteErrno();
            return pdf.Failed();
        };
        const Rect area = PageArea(pdf);
        DayContent first = GatherDay(o.year, 1, 1, "", o.data, nullptr);
        DrawBackground(pdf, o.look);
        DrawTitle(pdf, area, o.title, o.subtitle, first.picture, o.look);
        pdf.Bookmark(o.title, 0);
        if (o.progress) o.progress(1, plan.pages);
        bool ok = pdf.NextPage();
        for (int m = o.firstMonth; ok && m <= o.lastMonth; ++m) {
            const MonthContent month = GatherMonth(o.year, m, o.startMonday, o.data, true);
            DrawBackground(pdf, o.look);
            DrawMonth(pdf, {area.x, area.y, area.w, area.h - 14}, month, o.look);
            DrawPageNumber(pdf, pdf.Page(), o.look);
            pdf.Bookmark(kMonthNames[m - 1], 1);
            if (o.progress) o.progress(pdf.Page(), plan.pages);
            ok = pdf.NextPage();
            const int days = int(month.cells.size());
            for (int d = 1; ok && d <= days; ++d) {
                const bool top = !o.halfPages || d % 2 == 1;
                const std::string info = o.dayInfo ? o.dayInfo(o.year, m, d) : std::string();
                const ImagePtr moon = MoonImage(o.resourceFolder, MoonPhaseIndexAt(o.year, m, d, 12, 0, 0));
                DayContent day = GatherDay(o.year, m, d, info, o.data, moon);
                // The grid's picture is the same picture: stored once in the document.
                if (month.cells[d - 1].picture) day.picture = month.cells[d - 1].picture;
                Rect box{area.x, area.y, area.w, area.h - 14};
                if (o.halfPages) {
                    box.h = (area.h - 14 - 20) / 2;
                    if (!top) box.y += box.h + 20;
                }
                if (top) DrawBackground(pdf, o.look);
                if (!DrawDay(pdf, box, day, o.look) && o.textCut) o.textCut(m, d);
                if (o.halfPages && top && d < days)
                    pdf.Line(area.x, box.Bottom() + 10, area.Right(), box.Bottom() + 10, o.look.ruleColour, 0.5);
                const bool pageEnds = !o.halfPages || !top || d == days;
                if (pageEnds) {
                    DrawPageNumber(pdf, pdf.Page(), o.look);
                    if (o.progress) o.progress(pdf.Page(), plan.pages);
                    ok = pdf.NextPage();
                }
            }
            pdf.ForgetImages();
            if (failed()) ok = false;
        }
        ok = pdf.Finish() && ok;
        if (!ok) {
            writeErrno = writeErrno ? writeErrno : pdf.WriteErrno();
            return fail(q::TranslateWith("Print", QT_TRANSLATE_NOOP("Print", "writing %1 failed: %2"), {o.outPath, writeErrno ? std::string(std::strerror(writeErrno))
                                                            : q::TranslateWith("Print", QT_TRANSLATE_NOOP("Print", "the PDF could not be made"), {})}));
        }
    }
    if (std::fflush(file) != 0 || ::fsync(fd) != 0) return fail(q::TranslateWith("Print", QT_TRANSLATE_NOOP("Print", "writing %1 failed: %2"), {o.outPath, std::strerror(errno)}));
    if (std::fclose(file) != 0) {
        ::unlink(name.data());
        error = q::TranslateWith("Print", QT_TRANSLATE_NOOP("Print", "writing %1 failed: %2"), {o.outPath, std::strerror(errno)});
        return false;
    }
    if (::rename(name.data(), o.outPath.c_str()) != 0) {
        error = q::TranslateWith("Print", QT_TRANSLATE_NOOP("Print", "cannot write %1: %2"), {o.outPath, std::strerror(errno)});
        ::unlink(name.data());
        return false;
    }
    return true;
}

}  // namespace q::print
