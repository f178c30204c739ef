// The year as a PDF book: a title page, then for each month its grid and its days,
// one page (or half a page) each, with page numbers, an outline entry per month and
// the document's metadata.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "daydata/dayentry.h"
#include "print/layout.h"
#include "print/pdf.h"

namespace q::print {

inline constexpr double kA4Width = 595.276, kA4Height = 841.89, kLetterWidth = 612, kLetterHeight = 792;

struct BookPlan {
    int pages = 0;
    std::vector<int> monthPage;  // [month 1..12]: the month's grid page, 0 outside the book
    bool half = false;
    int firstMonth = 1, lastMonth = 12;
    int year = 0;
    // The page (from 1) that shows a date, 0 when the book leaves it out.
    int DayPage(int month, int day) const;
};
BookPlan PlanBook(int year, bool halfPages, int firstMonth = 1, int lastMonth = 12);

struct BookOptions {
    int year = 0;
    std::string outPath;
    bool letter = false;
    bool halfPages = false;
    int firstMonth = 1, lastMonth = 12;
    Look look;
    DayLoadOptions data;
    bool startMonday = false;
    std::string resourceFolder;  // the moon's pictures
    std::function<std::string(int year, int month, int day)> dayInfo;  // Windows-1252
    std::function<void(int page, int pages)> progress;
    PdfMetadata meta;
    std::string title, subtitle;  // UTF-8
    // A day whose text was too long for its page even at the smallest size.
    std::function<void(int month, int day)> textCut;
};

// Writes the book to a temporary file beside outPath and renames it over outPath
// when everything was written; on any failure nothing is left and `error` says why.
bool WriteBook(const BookOptions& options, std::string& error);

}  // namespace q::print
