// Every dialog the menus open, and the dialogs they open, at desktop fonts of 9, 11
// and 13 points: no caption is cut, every control can be reached by an access key of
// its own, the first field has the focus, and a centred dialog sits over the window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/elements/desktop.h"
#include "app/mainwindow.h"
#include "config/config.h"
#include "config/firststart.h"
#include "config/settings.h"
#include "dialogs/conventions.h"
#include "dialogs/language.h"
#include "dialogs/messages.h"
#include "imaging/qt/colourchooser.h"
#include "platform/system.h"
#include "themes/qt/materialbutton.h"
#include "themes/qt/matrixbox.h"
#include "themes/qt/texturebox.h"
#include "themes/theme.h"
#include "platform/files.h"
#include "config/paths.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

QString Shown(QString t) {
    for (int i = 0; i < t.size(); ++i)
        if (t[i] == '&') t.remove(i, 1);
    return t;
}

QChar Letter(const QString& t) {
    for (int i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != '&') continue;
        if (t[i + 1] == '&') {
            ++i;
            continue;
        }
        return t[i + 1].toLower();
    }
    return {};
}

bool InCompound(const QWidget* w, const QWidget* top) {
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

bool Shows(const QWidget* w, const QWidget* top) { return w->isVisibleTo(const_cast<QWidget*>(top)); }

std::string Name(const QWidget* w) {
    return (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName()).toStdString();
}

// The text a caption needs against the room it has; a message when it does not fit.
std::string Clipped(const QWidget* w) {
    const QFontMetrics m = w->fontMetrics();
    int need = 0, room = 0;
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || Qt::mightBeRichText(l->text())) return {};
        text = l->text();
        if (l->wordWrap()) {
            need = l->heightForWidth(l->width());
            room = l->height() + 1;
        } else {
            need = m.horizontalAdvance(Shown(text));
            room = l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent());
        }
    } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        text = static_cast<const QAbstractButton*>(w)->text();
        if (text.isEmpty()) return {};
        const QStyle* s = w->style();
        const bool check = qobject_cast<const QCheckBox*>(w);
        need = s->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
               s->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr, w) +
               m.horizontalAdvance(Shown(text));
        room = w->width();
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        text = b->text();
        if (text.isEmpty() || b->focusPolicy() == Qt::NoFocus) return {};
        need = m.horizontalAdvance(Shown(text)) + 4;
        room = w->width();
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        text = g->title();
        need = m.horizontalAdvance(Shown(text)) + 8;
        room = w->width();
    }
    if (text.isEmpty() || need <= room) return {};
    return Name(w) + " \"" + Shown(text).toStdString() + "\" needs " + std::to_string(need) + " has " +
           std::to_string(room);
}

struct Findings {
    std::set<std::string> seen;
    std::vector<std::string> problems;
    std::map<std::string, std::string> focus;  // the control that had the focus as each dialog opened
    std::set<std::string> notes;  // controls no letter reaches: no caption names them, or none is left
    int rowsHeard = 0, checksHeard = 0;
    void add(const std::string& dialog, const std::string& what) { problems.push_back(dialog + ": " + what); }
};

// Access keys of what shows at once: unique, and every focusable control reached by one.
void CheckAccessKeys(QDialog* d, Findings& out, const std::string& where) {
    std::map<QChar, std::string> letters;
    std::set<const QWidget*> reached;
    auto take = [&](const QString& text, const std::string& who) {
        const QChar c = Letter(text);
        if (c.isNull()) return false;
        if (letters.count(c)) out.add(where, "letter " + QString(c).toStdString() + " of " + who + " and " + letters[c]);
        letters[c] = who;
        return true;
    };
    const auto all = d->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!Shows(w, d) || InCompound(w, d)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->focusPolicy() != Qt::NoFocus) {
            if (take(b->text(), Name(w))) reached.insert(w);
        } else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) {
            if (take(l->text(), Name(w))) reached.insert(l->buddy());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (take(g->title(), Name(w)))
                for (QWidget* c : g->findChildren<QWidget*>()) reached.insert(c);
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            bool all = t->count() > 0;
            for (int i = 0; i < t->count(); ++i) all = take(t->tabText(i), "tab " + Shown(t->tabText(i)).toStdString()) && all;
            if (all) reached.insert(w);
        }
    }
    for (QWidget* w : all) {
        if (!Shows(w, d) || InCompound(w, d) || !(w->focusPolicy() & Qt::TabFocus) || reached.count(w)) continue;
        if (w->focusProxy() && reached.count(w->focusProxy())) continue;
        QString caption;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = Shown(b->text());
        // A row of picture buttons is walked with the arrow keys from the one a caption names.
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->text().isEmpty()) {
            const auto siblings = w->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
            if (std::any_of(siblings.begin(), siblings.end(), [&](QAbstractButton* s) {
                    return s != w && reached.count(s) && s->metaObject() == w->metaObject();
                }))
                continue;
        }
        // Enter presses the default button, Escape the Cancel button (id 2 in every template).
        if (auto* p = qobject_cast<QPushButton*>(w); p && (p->isDefault() || p->objectName() == "id2")) continue;
        // A grid of numbers (the calendar's days) is walked with the arrow and Tab keys.
        if (!caption.isEmpty() && std::none_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetter(); }))
            continue;
        // A caption goes without a letter only when every letter it has is taken.
        const bool letterLeft = std::any_of(caption.begin(), caption.end(),
                                            [&](QChar c) { return c.isLetterOrNumber() && !letters.count(c.toLower()); });
        if (caption.isEmpty() || !letterLeft)
            out.notes.insert(d->objectName().toStdString() + " " + Name(w) + " (" + w->metaObject()->className() + ")");
        else
            out.add(where, Name(w) + " \"" + caption.toStdString() + "\" has no access key");
    }
}

// What a screen reader hears: a name for every control the focus reaches, and every
// row of a list by its name, with its check state where the row has one.
void CheckAccessibleNames(QDialog* d, Findings& out, const std::string& where) {
    const auto labels = d->findChildren<QLabel*>();
    for (QWidget* w : d->findChildren<QWidget*>()) {
        if (!Shows(w, d) || InCompound(w, d) || !(w->focusPolicy() & Qt::TabFocus) || w->window() != d) continue;
        if (w->focusProxy()) continue;  // the focus goes on to the proxy (a tab widget's tabs)
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        // A list's name falls back to the entry chosen, which names nothing: it needs a label.
        const bool labelled = std::any_of(labels.begin(), labels.end(), [w](QLabel* l) { return l->buddy() == w; });
        if (qobject_cast<QComboBox*>(w) && w->accessibleName().trimmed().isEmpty() && !labelled)
            out.add(where, Name(w) + " (QComboBox) has no label for screen readers");
        else if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            out.add(where, Name(w) + " (" + w->metaObject()->className() + ") has no accessible name");
        auto* view = qobject_cast<QAbstractItemView*>(w);
        QAccessibleTableInterface* table = a ? a->tableInterface() : nullptr;
        if (!view || !view->model() || !table) continue;
        for (int r = 0; r < std::min(table->rowCount(), 40); ++r) {
            QAccessibleInterface* cell = table->cellAt(r, 0);
            const QModelIndex index = view->model()->index(r, 0, view->rootIndex());
            if (!cell || !index.isValid() || !(index.flags() & Qt::ItemIsEnabled)) continue;
            const std::string row = Name(w) + " row " + std::to_string(r);
            ++out.rowsHeard;
            if (cell->text(QAccessible::Name).trimmed().isEmpty()) out.add(where, row + " reads as empty");
            const QVariant check = index.data(Qt::CheckStateRole);
            if (check.isValid() && (!cell->state().checkable || bool(cell->state().checked) != (check.toInt() == Qt::Checked)))
                out.add(where, row + " does not tell its check state");
            if (check.isValid()) ++out.checksHeard;
        }
    }
}

// A further look at every shown page of a dialog (the language checks).
std::function<void(QDialog*, Findings&, const std::string&)> g_pageCheck;

void Inspect(QDialog* d, Findings& out, const std::string& font) {
    const std::string where = font + " " + d->objectName().toStdString();
    const auto tabs = d->findChildren<QTabWidget*>();
    auto page = [&](const std::string& at) {
        for (QWidget* w : d->findChildren<QWidget*>())
            if (Shows(w, d) && !InCompound(w, d))
                if (std::string c = Clipped(w); !c.empty()) out.add(at, c);
        CheckAccessKeys(d, out, at);
        CheckAccessibleNames(d, out, at);
        if (g_pageCheck) g_pageCheck(d, out, at);
    };
    if (tabs.empty()) page(where);
    for (QTabWidget* t : tabs)
        for (int i = 0; i < t->count(); ++i) {
            t->setCurrentIndex(i);
            page(where + "/" + Shown(t->tabText(i)).toStdString());
        }
    if (const char* shots = std::getenv("QUELLARY_DIALOG_SHOTS"))
        d->grab().save(QString::fromStdString(std::string(shots) + "/" + font + "-" + d->objectName().toStdString() + ".png"));
    out.seen.insert(d->objectName().toStdString());
    if (QWidget* f = d->focusWidget()) out.focus[d->objectName().toStdString()] = Name(f);
}

// Inspects each dialog as it shows, runs what opens the dialogs inside it, then closes it.
class Watcher : public QObject {
public:
    Findings findings;
    std::string font;
    std::map<std::string, std::function<void(QDialog*)>> inside;
    std::function<void(QDialog*)> look;  // in place of the conventions' checks
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* d = qobject_cast<QDialog*>(o);
        if (e->type() != QEvent::Show || !d || !d->isWindow() || d->property("inspected").toBool()) return false;
        d->setProperty("inspected", true);
        QTimer::singleShot(30, d, [this, d] {
            if (look) look(d);
            else Inspect(d, findings, font);
            const auto it = inside.find(d->objectName().toStdString());
            if (it != inside.end()) it->second(d);
            if (d->isVisible()) d->reject();
        });
        return false;
    }
};

std::string ScreenConfig(const fs::path& folder) {
    scratch::Spit(folder / "screen.json",
                  R"({"screens":[{"name":"test","x":0,"y":0,"width":1920,"height":1080,"dpi":96,"dpr":1}]})");
    return "offscreen:configfile=" + (folder / "screen.json").string();
}

void Click(QDialog* d, const char* id) {
    if (auto* b = d->findChild<QAbstractButton*>(id)) b->click();
    else ADD_FAILURE() << d->objectName().toStdString() << " has no " << id;
}

// What opens the dialogs inside the dialogs the menus open.
void OpensInside(Watcher& watcher) {
    watcher.inside["Setup"] = [](QDialog* d) {
        Click(d, "id124");  // the random-theme list
        Click(d, "id125");  // the year files
    };
    watcher.inside["EditThemeBox"] = [](QDialog* d) {
        Click(d, "id126");  // save as
        Click(d, "id102");  // a colour
        if (auto* m = d->findChild<MaterialButton*>("id101")) m->edit();
    };
    watcher.inside["PersonalDaysBox"] = [](QDialog* d) { Click(d, "id102"); };
    // OK makes the day, and the editor of the new day opens.
    watcher.inside["AddPersonalDayBox"] = [](QDialog* d) { Click(d, "id1"); };
    // A caption set again after the dialog has shown (its colour table's line) is
    // looked at again.
    watcher.inside["COMMONColourSelectBox"] = [&watcher](QDialog* d) {
        Click(d, "id101");
        const std::string at = watcher.font + " " + d->objectName().toStdString() + " after opening a table";
        CheckAccessKeys(d, watcher.findings, at);
        if (g_pageCheck) g_pageCheck(d, watcher.findings, at);
    };
    watcher.inside["COMMONOpenColourTableBox"] = [](QDialog* d) { Click(d, "id1"); };
}

// Every dialog of the menus once, and the message boxes.
void OpenEveryDialog(MainWindow& w, const fs::path& home) {
    for (int command : {55, 62, 67, 68, 70, 71, 72, 73, 75, 80, 997, 999}) w.desktop()->command(command);
    for (auto kind : {MessageBoxDialog::Kind::Message, MessageBoxDialog::Kind::YesNo, MessageBoxDialog::Kind::Warning}) {
        int flag = 1;
        MessageBoxDialog box(&w, kind, "There has been an error adding the selected animation.", &flag);
        box.exec();
    }
    // The personal day made above goes again, so the next round adds the same date.
    for (const auto& e : fs::directory_iterator(home / "Brontvale/Quellary 3/Personal"))
        if (e.path().extension() == ".txt" || e.path().extension() == ".TXT") fs::remove(e.path());
}

// WCAG 2 relative luminance and contrast ratio.
double Luminance(QRgb c) {
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text's contrast in a rectangle of a snapshot: the ground is the commonest colour,
// the text the contrast that at least a few pixels reach (antialiased letters spread
// over many shades).
double TextContrast(const QImage& shot, const QRect& area, QRgb& ground, QRgb& ink) {
    std::map<QRgb, int> counts;
    const QRect r = area.intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++counts[shot.pixel(x, y) | 0xFF000000];
    if (counts.empty()) return 0;
    ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    std::vector<std::pair<double, QRgb>> shades;
    for (const auto& [colour, n] : counts) shades.emplace_back(Contrast(colour, ground), colour);
    std::sort(shades.begin(), shades.end(), [](auto& a, auto& b) { return a.first > b.first; });
    int covered = 0;
    for (const auto& [contrast, colour] : shades) {
        covered += counts[colour];
        ink = colour;
        if (covered >= 3) return contrast;
    }
    return 1;
}

std::string Hex(QRgb c) { return QColor(c).name().toStdString(); }

struct Readability {
    std::vector<std::string> problems;
    std::set<std::string> seen;
    int measured = 0;
    std::string round;
    QString shots;
};

// Each enabled text of the dialog (captions, fields, list rows, tabs) read from a snapshot.
// Colour buttons and materials show a chosen colour and are left aside.
void CheckReadable(QDialog* d, Readability& out) {
    auto pages = d->findChildren<QTabWidget*>();
    std::vector<std::pair<QTabWidget*, int>> steps{{nullptr, 0}};
    for (QTabWidget* t : pages)
        for (int i = 1; i < t->count(); ++i) steps.emplace_back(t, i);
    for (auto [tabs, page] : steps) {
        if (tabs) tabs->setCurrentIndex(page);
        const QImage shot = d->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const std::string where = out.round + " " + d->objectName().toStdString() +
                                  (tabs ? "/" + Shown(tabs->tabText(page)).toStdString() : "");
        if (!out.shots.isEmpty())
            shot.save(out.shots + "/" + QString::fromStdString(out.round) + "-" + d->objectName() +
                      (tabs ? QString::number(page) : "") + ".png");
        std::vector<std::pair<QRect, std::string>> texts;
        std::set<std::string> rows;  // list rows: drawn on the palette's ground, not a fixed one
        for (QWidget* w : d->findChildren<QWidget*>()) {
            if (!Shows(w, d) || InCompound(w, d) || !w->isEnabled() || w->window() != d) continue;
            if (qobject_cast<ColourButton*>(w) || qobject_cast<MaterialButton*>(w)) continue;
            const QRect at(w->mapTo(d, QPoint(0, 0)), w->size());
            const int m = std::min(3, std::min(w->width(), w->height()) / 4);
            if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().trimmed().isEmpty())
                texts.emplace_back(at, Name(w));
            else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !Shown(b->text()).trimmed().isEmpty())
                texts.emplace_back(at.adjusted(m, m, -m, -m), Name(w));
            else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty())
                texts.emplace_back(QRect(at.topLeft(), QSize(at.width(), g->fontMetrics().height() + 2)), Name(w));
            else if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->text().isEmpty())
                texts.emplace_back(at.adjusted(m, m, -m, -m), Name(w));
            else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->currentText().isEmpty())
                texts.emplace_back(at.adjusted(m, m, -m, -m), Name(w));
            else if (auto* t = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < t->count(); ++i)
                    texts.emplace_back(QRect(t->mapTo(d, t->tabRect(i).topLeft()), t->tabRect(i).size()).adjusted(2, 2, -2, -2),
                                       Name(w) + " tab " + std::to_string(i));
            else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
                for (int row = 0; row < std::min(3, v->model()->rowCount(v->rootIndex())); ++row) {
                    const QModelIndex i = v->model()->index(row, 0, v->rootIndex());
                    const QString said = i.data(Qt::DisplayRole).toString() + i.data(Qt::AccessibleTextRole).toString();
                    const QRect rr = v->visualRect(i).intersected(v->viewport()->rect());
                    if (said.trimmed().isEmpty() || rr.isEmpty() || !(i.flags() & Qt::ItemIsEnabled)) continue;
                    texts.emplace_back(QRect(v->viewport()->mapTo(d, rr.topLeft()), rr.size()),
                                       Name(w) + " row " + std::to_string(row));
                    rows.insert(texts.back().second);
                }
        }
        for (const auto& [rect, who] : texts) {
            QRgb ground = 0, ink = 0;
            const double c = TextContrast(shot, rect, ground, ink);
            ++out.measured;
            const QPalette& pal = d->palette();
            // The style may shade the highlight a little.
            auto near = [&](QPalette::ColorRole role) { return Contrast(ground, pal.color(role).rgb()) < 1.25; };
            if (rows.count(who) && !near(QPalette::Base) && !near(QPalette::Highlight) && !near(QPalette::AlternateBase))
                out.problems.push_back(where + ": " + who + " is drawn on " + Hex(ground) + ", not the palette's ground");
            if (c < 4.5)
                out.problems.push_back(where + ": " + who + " " + Hex(ink) + " on " + Hex(ground) + " reads at " +
                                       std::to_string(c).substr(0, 4) + ":1");
        }
    }
    out.seen.insert(d->objectName().toStdString());
}

QPalette DarkPalette() {
    QPalette p;
    const QColor window(0x2B, 0x2B, 0x2B), base(0x1E, 0x1E, 0x1E), text(0xE6, 0xE6, 0xE6), button(0x3A, 0x3A, 0x3A);
    for (auto [role, colour] : std::initializer_list<std::pair<QPalette::ColorRole, QColor>>{
             {QPalette::Window, window}, {QPalette::WindowText, text}, {QPalette::Base, base},
             {QPalette::AlternateBase, window}, {QPalette::Text, text}, {QPalette::Button, button},
             {QPalette::ButtonText, text}, {QPalette::BrightText, Qt::white}, {QPalette::Light, QColor(0x5A, 0x5A, 0x5A)},
             {QPalette::Midlight, QColor(0x48, 0x48, 0x48)}, {QPalette::Mid, QColor(0x30, 0x30, 0x30)},
             {QPalette::Dark, QColor(0x20, 0x20, 0x20)}, {QPalette::Shadow, Qt::black},
             {QPalette::Highlight, QColor(0x2A, 0x5D, 0x9F)}, {QPalette::HighlightedText, Qt::white},
             {QPalette::Link, QColor(0x8A, 0xB4, 0xF8)}, {QPalette::ToolTipBase, base}, {QPalette::ToolTipText, text},
             {QPalette::PlaceholderText, QColor(0xA0, 0xA0, 0xA0)}})
        p.setColor(role, colour);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return p;
}

// What a high-contrast desktop gives: white and yellow on black.
QPalette HighContrastPalette() {
    QPalette p(Qt::white, Qt::black, Qt::white, QColor(0x80, 0x80, 0x80), QColor(0x60, 0x60, 0x60), Qt::white, Qt::white,
               Qt::black, Qt::black);
    p.setColor(QPalette::Highlight, Qt::yellow);
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Link, Qt::yellow);
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::Button, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::white);
    return p;
}

}  // namespace

// The program's window over a fresh user's folders, with the dialogs' conventions and
// nothing that waits for a user: no browser, no colour chooser, every message answered No.
class EveryDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_DATA_HOME", home.path.c_str(), 1);
        Config() = Settings();
        ASSERT_TRUE(SeedUserFolders(QUELLARY_PROGRAM_DIR "/defaults"));
        q::SetKeyModifierSource([] { return q::KeyModifiers {}; });
        SetMessageHook([](const char*, const std::string&) { return kAnswerNo; });
        SetColourChooserHook({});
        RegisterCommandHandlers();
        InstallDialogConventions(qApp);
    }
    // The window, once the test has set up the user's folders as it needs them.
    void OpenWindow() {
        EarlySettings early;
        window = std::make_unique<MainWindow>(early);
        Config().ApplicationPath = QUELLARY_PROGRAM_DIR "/";
        window->finishCreation();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        SetMessageHook({});
        if (!window) return;
        window->setScreenSaverMode(true);
        window->close();
    }
    scratch::TempDir home;
    std::unique_ptr<MainWindow> window;
};

// Snapshots of every dialog on a dark desktop and on a high-contrast one with the High
// Contrast theme current: every text reads at 4.5:1 or better against its ground.
TEST_F(EveryDialog, EveryDialogReadsOnDarkAndHighContrastDesktops) {
    ASSERT_TRUE(q::CopyFileAtomic(ThemesPath("High Contrast.theme"), ThemesPath(kCurrentThemeFile)));
    const QPalette desktop = QApplication::palette();
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    MainWindow& w = *window;

    Readability read;
    if (const char* shots = std::getenv("QUELLARY_DIALOG_SHOTS")) read.shots = shots;
    Watcher watcher;
    OpensInside(watcher);
    watcher.look = [&read](QDialog* d) { CheckReadable(d, read); };
    qApp->installEventFilter(&watcher);
    for (auto [round, palette] : {std::pair{"dark", DarkPalette()}, std::pair{"contrast", HighContrastPalette()}}) {
        read.round = round;
        QApplication::setPalette(palette);
        OpenEveryDialog(w, home.path);
    }
    qApp->removeEventFilter(&watcher);
    QApplication::setPalette(desktop);

    for (const char* name : {"Setup", "EditThemeBox", "COMMONColourSelectBox", "CalendarBox", "PersonalDaysBox",
                             "EditPersonalDaysBox", "MusicBox", "SearchBox", "AboutBox", "MessageBox",
                             "RandomThemeSelectBox", "YearSelectBox", "PrintBox", "CalendarsBox"})
        EXPECT_TRUE(read.seen.count(name)) << name << " was not looked at";
    EXPECT_GT(read.measured, 200);
    std::string all;
    for (const std::string& p : read.problems) all += p + "\n";
    EXPECT_TRUE(read.problems.empty()) << read.problems.size() << " texts hard to read:\n" << all;
}

// Message boxes are looked at on their own below.
TEST_F(EveryDialog, EveryDialogAtThreeFontSizes) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    MainWindow& w = *window;

    Watcher watcher;
    OpensInside(watcher);
    qApp->installEventFilter(&watcher);

    const QFont desktop = QApplication::font();
    for (int points : {9, 11, 13}) {
        QFont f = desktop;
        f.setPointSize(points);
        QApplication::setFont(f);
        watcher.font = std::to_string(points) + "pt";
        OpenEveryDialog(w, home.path);
    }
    QApplication::setFont(desktop);
    qApp->removeEventFilter(&watcher);

    for (const char* name : {"Setup", "StartupOptionsBox", "EditThemeBox", "SaveThemeBox", "COMMONColourSelectBox",
                             "CalendarBox", "SelectAnimBox", "PersonalDaysBox", "AddPersonalDayBox",
                             "EditPersonalDaysBox", "MusicBox", "SearchBox", "SysInfoBox", "AboutBox", "MessageBox",
                             "YesNoBox", "WarningBox", "RandomThemeSelectBox", "YearSelectBox"})
        EXPECT_TRUE(watcher.findings.seen.count(name)) << name << " was not opened";
    // The first field a user types in or chooses from, not OK or Close.
    for (auto [dialog, field] : std::map<std::string, std::string>{{"SearchBox", "id101"}, {"SaveThemeBox", "id102"},
                                                                    {"PersonalDaysBox", "id101"}, {"SelectAnimBox", "id101"},
                                                                    {"YearSelectBox", "id101"}, {"AddPersonalDayBox", "id102"}})
        EXPECT_EQ(watcher.findings.focus[dialog], field) << dialog;
    EXPECT_EQ(watcher.findings.focus["SysInfoBox"], "id1");  // nothing to type in: OK
    EXPECT_EQ(watcher.findings.focus["YesNoBox"], "id7");    // No
    // The owner-drawn lists were heard, the check lists with their states.
    EXPECT_GT(watcher.findings.rowsHeard, 50);
    EXPECT_GT(watcher.findings.checksHeard, 5);
    std::string all;
    for (const std::string& p : watcher.findings.problems) all += p + "\n";
    EXPECT_TRUE(watcher.findings.problems.empty()) << watcher.findings.problems.size() << " problems:\n" << all;
    for (const std::string& n : watcher.findings.notes) std::printf("no caption of the dialog names: %s\n", n.c_str());
}

TEST(DialogConventions, FirstFieldHasTheFocusAndACentredDialogSitsOverItsWindow) {
    InstallDialogConventions(qApp);
    QWidget owner;
    owner.setGeometry(1100, 600, 700, 400);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QDialog d(&owner);
    d.setObjectName("TestBox");
    d.setFixedSize(300, 120);
    auto* ok = new QPushButton("OK", &d);
    ok->setGeometry(210, 10, 80, 24);
    auto* label = new QLabel("Search for:", &d);
    label->setGeometry(10, 12, 60, 20);
    auto* field = new QLineEdit(&d);
    field->setGeometry(80, 10, 120, 24);
    // A list named by the word beside it, which is no caption of its own (no colon).
    auto* shade = new QLabel("Shade", &d);
    shade->setGeometry(10, 52, 60, 20);
    auto* shades = new QComboBox(&d);
    shades->addItem("Red");
    shades->setGeometry(80, 50, 120, 24);
    ok->setFocus();
    CentreOnScreen(&d);
    QRect placed;
    QWidget* focus = nullptr;
    QTimer::singleShot(30, &d, [&] {
        placed = d.frameGeometry();
        focus = d.focusWidget();
        d.reject();
    });
    d.exec();
    EXPECT_EQ(focus, field);
    EXPECT_EQ(label->buddy(), field);
    // Screen readers hear each field by its label, without the colon and the access key.
    EXPECT_EQ(field->accessibleName(), "Search for");
    EXPECT_EQ(shades->accessibleName(), "Shade");
    EXPECT_FALSE(Letter(label->text()).isNull());
    EXPECT_NE(Letter(label->text()), Letter(ok->text()));
    // The label grew the dialog until it fits: "Search for:" is wider than 60 pixels.
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance("Search for:"));
    EXPECT_NEAR(placed.center().x(), owner.frameGeometry().center().x(), 2);
    EXPECT_NEAR(placed.center().y(), owner.frameGeometry().center().y(), 2);
}

TEST(DialogConventions, AccessLettersPreferWordStartsAndKeepTheirOwn) {
    struct Case {
        const char* used;
        const char* text;
        const char* out;
    } cases[] = {
        {"", "Cancel", "&Cancel"},           {"c", "Cancel", "C&ancel"},
        {"s", "Save as...", "Save &as..."}, {"abcdefghijklmnopqrstuvwxyz", "Help", "Help"},
        {"", "24 hour clock", "24 &hour clock"},
    };
    for (const Case& c : cases) {
        QString used = c.used;
        EXPECT_EQ(WithAccessKey(c.text, used).toStdString(), c.out) << c.text;
    }
    QDialog d;
    auto* a = new QPushButton("&Open", &d);
    auto* b = new QPushButton("&Other", &d);
    auto* c = new QCheckBox("Outline", &d);
    a->setGeometry(0, 0, 80, 24);
    b->setGeometry(0, 30, 80, 24);
    c->setGeometry(0, 60, 80, 24);
    AssignAccessKeys(&d);
    EXPECT_EQ(a->text(), "&Open");
    std::set<QChar> letters = {Letter(a->text()), Letter(b->text()), Letter(c->text())};
    EXPECT_EQ(letters.size(), 3u) << b->text().toStdString() << " " << c->text().toStdString();
}

// The captions a page shows: titles, labels, buttons, group boxes and tabs.
std::vector<std::pair<std::string, QString>> Captions(QDialog* d) {
    std::vector<std::pair<std::string, QString>> out {{"title", d->windowTitle()}};
    for (QWidget* w : d->findChildren<QWidget*>()) {
        if (!Shows(w, d) || InCompound(w, d)) continue;
        if (auto* l = qobject_cast<QLabel*>(w); l && !Qt::mightBeRichText(l->text())) out.push_back({Name(w), l->text()});
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) out.push_back({Name(w), b->text()});
        else if (auto* g = qobject_cast<QGroupBox*>(w)) out.push_back({Name(w), g->title()});
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) out.push_back({"tab", t->tabText(i)});
    }
    return out;
}

// Texts that are the same in every language: names, numbers, file names, data shown.
bool SameInEveryLanguage(const QString& t) {
    static const QRegularExpression names(QStringLiteral(
        "^(Quellary( 3)?|Arial|OK|Animation|Text:?|Silence|Organisation:|Material:|Message|Type:|Style|Application|"
        "Rotation:|Linear|Image|Music|Calendar|Setup|Texture|Ellipse|Perturbation|Matrix:?)$"));
    static const QRegularExpression words(QStringLiteral("[^\\W\\d_]{3}"));
    static const QRegularExpression file(QStringLiteral("^\\S+\\.\\w{2,4}$|/"));
    const QString s = Shown(t).trimmed();
    return names.match(s).hasMatch() || !words.match(s).hasMatch() || file.match(s).hasMatch();
}

// Every dialog in German and in French, at the desktop font and at 11 points: no
// caption is still the English source, none is cut, no two share an access key; and
// in the pseudo translation every caption a user reads is marked.
TEST_F(EveryDialog, EveryDialogInGermanAndFrench) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    MainWindow& w = *window;

    Watcher watcher;
    OpensInside(watcher);
    // And the editors of the other materials, whose captions come from tables of their own.
    watcher.inside["EditThemeBox"] = [theme = watcher.inside["EditThemeBox"]](QDialog* d) {
        theme(d);
        for (int type : {3, 4, 5}) {  // every parameter's caption: five layers, craters, bubbles
            TextureParams texture {};
            texture.TextureType = type;
            RunTextureBox(d, texture);
        }
        TileLink tile {};
        RunMatrixBox(d, tile);
    };
    qApp->installEventFilter(&watcher);
    const QString folder = QStringLiteral(QUELLARY_PROGRAM_DIR "/translations");
    bool pseudo = false;
    std::set<std::string> dialogs;
    g_pageCheck = [&](QDialog* d, Findings& out, const std::string& at) {
        dialogs.insert(d->objectName().toStdString());
        for (const auto& [who, text] : Captions(d)) {
            const QString shown = Shown(text).trimmed();
            if (shown.isEmpty() || SameInEveryLanguage(text)) continue;
            // The machine's owner and organisation are data.
            if (d->objectName() == "SysInfoBox" && (who == "id106" || who == "id107")) continue;
            if (pseudo) {
                if (!(shown.startsWith('[') && shown.endsWith("~~]")))
                    out.add(at, who + " \"" + shown.toStdString() + "\" bypasses translation");
            } else if (IsDialogText(shown)) {
                out.add(at, who + " \"" + shown.toStdString() + "\" is still English");
            }
        }
    };
    const QFont desktop = QApplication::font();
    for (const char* language : {"de_DE", "fr_FR"}) {
        ASSERT_FALSE(InstallTranslations(folder, QLocale(language)).isEmpty()) << language;
        for (int points : {desktop.pointSize(), 11}) {
            QFont f = desktop;
            f.setPointSize(points);
            QApplication::setFont(f);
            watcher.font = std::string(language) + " " + std::to_string(points) + "pt";
            OpenEveryDialog(w, home.path);
        }
    }
    QApplication::setFont(desktop);
    // The pseudo translation, on the English texts.
    ::setenv("QUELLARY_PSEUDO_TRANSLATION", "1", 1);
    InstallTranslations(folder, QLocale::c());
    pseudo = true;
    watcher.font = "pseudo";
    OpenEveryDialog(w, home.path);
    ::unsetenv("QUELLARY_PSEUDO_TRANSLATION");
    RemoveTranslations();
    g_pageCheck = {};
    qApp->removeEventFilter(&watcher);

    EXPECT_GE(dialogs.size(), 15u);
    std::string all;
    for (const std::string& p : watcher.findings.problems) all += p + "\n";
    EXPECT_TRUE(watcher.findings.problems.empty()) << watcher.findings.problems.size() << " problems:\n" << all;
}

int main(int argc, char** argv) {
    scratch::TempDir screen;
    const std::string platform = ScreenConfig(screen.path);
    ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
