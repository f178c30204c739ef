#include "dialogs/conventions.h"

#include "dialogs/language.h"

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
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "dialogs/messages.h"

namespace {

constexpr const char* kDone = "quellaryConventionsApplied";
constexpr const char* kCentred = "quellaryCentred";

bool IsTextLabel(const QLabel* l) {
    return !l->text().isEmpty() && l->textFormat() != Qt::RichText &&
           !(l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
}

// The caption as drawn: one '&' before a letter marks the access key and is not shown.
QString Shown(QString text) {
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == '&') text.remove(i, 1);  // "&&" leaves one '&'
    return text;
}

bool Inside(const QWidget* w, const QWidget* top) { return w == top || (w && top && top->isAncestorOf(w)); }

// Part of a compound control (the edit of a spin box, the list of a combo box).
bool InsideCompound(const QWidget* w, const QWidget* top) {
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

// A field a user types in or chooses from.
bool IsField(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// Shown with the dialog, on any page of a tab widget.
bool Present(const QWidget* w, const QWidget* top) {
    for (const QWidget* p = w; p && p != top; p = p->parentWidget())
        if (p->isHidden() && !(p->parentWidget() && qobject_cast<const QStackedWidget*>(p->parentWidget())))
            return false;
    return true;
}

bool Focusable(const QWidget* w, const QWidget* top) {
    return (w->focusPolicy() & Qt::TabFocus) && Present(w, top) && !InsideCompound(w, top);
}

// The page of a tab widget (or other stack) the widget lies on: access keys need only be
// unique among what shows at once.
const QWidget* ScopeOf(const QWidget* w, const QWidget* top) {
    for (const QWidget* p = w; p && p != top; p = p->parentWidget())
        if (p->parentWidget() && qobject_cast<const QStackedWidget*>(p->parentWidget())) return p;
    return nullptr;
}

QRect RectIn(const QWidget* w, const QWidget* top) { return QRect(w->mapTo(top, QPoint(0, 0)), w->size()); }

// The field a label names: the nearest one to its right on its line, else just below it.
QWidget* FieldBeside(QLabel* label, QWidget* top, const std::vector<QWidget*>& taken) {
    const QRect l = RectIn(label, top);
    QWidget* best = nullptr;
    int bestScore = 1 << 30;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        // Fields, and buttons that show a picture rather than a caption (a material, a kind of gradient).
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (w == label || !Focusable(w, top) || (button ? !button->text().isEmpty() : !IsField(w))) continue;
        if (ScopeOf(w, top) != ScopeOf(label, top)) continue;
        if (std::find(taken.begin(), taken.end(), w) != taken.end()) continue;
        const QRect r = RectIn(w, top);
        int score = -1;
        if (r.left() >= l.center().x() && std::abs(r.center().y() - l.center().y()) <= std::max(l.height(), 14))
            score = r.left() - l.right();  // on the label's line
        else if (r.top() >= l.center().y() && r.left() < l.right() && r.right() > l.left())
            score = 2 * (r.top() - l.bottom()) + (std::abs(r.left() - l.left()) <= 8 ? 0 : 10);  // below it
        if (score < 0 || score > 80) continue;
        if (score < bestScore) bestScore = score, best = w;
    }
    return best;
}

struct Caption {
    QWidget* widget;
    const QWidget* scope;
    QString text() const {
        if (auto* b = qobject_cast<QAbstractButton*>(widget)) return b->text();
        if (auto* l = qobject_cast<QLabel*>(widget)) return l->text();
        if (auto* g = qobject_cast<QGroupBox*>(widget)) return g->title();
        return {};
    }
    void setText(const QString& t) const {
        if (auto* b = qobject_cast<QAbstractButton*>(widget)) b->setText(t);
        else if (auto* l = qobject_cast<QLabel*>(widget)) l->setText(t);
        else if (auto* g = qobject_cast<QGroupBox*>(widget)) g->setTitle(t);
    }
};

bool HasLetter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

void MoveToFirstField(QDialog* dialog) {
    QWidget* current = dialog->focusWidget();
    if (current && !qobject_cast<QAbstractButton*>(current) && current != dialog) return;
    // The first field in the tab order.
    QWidget* w = dialog;
    for (int guard = 0; guard < 2000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == dialog) break;
        if (!Inside(w, dialog) || w->window() != dialog) continue;
        if (IsField(w) && Focusable(w, dialog) && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

class ConventionsFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow())
                ApplyDialogConventions(dialog);
        }
        return false;
    }
};

}  // namespace

QChar AccessLetter(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}

QString WithAccessKey(const QString& text, QString& used) {
    auto free = [&](QChar c) { return c.isLetterOrNumber() && !used.contains(c.toLower()); };
    int at = -1;
    for (int i = 0; i < text.size() && at < 0; ++i)
        if ((i == 0 || !text[i - 1].isLetterOrNumber()) && text[i].isLetter() && free(text[i])) at = i;
    for (int i = 0; i < text.size() && at < 0; ++i)
        if (text[i].isLetter() && free(text[i])) at = i;
    for (int i = 0; i < text.size() && at < 0; ++i)
        if (free(text[i])) at = i;
    if (at < 0) return text;
    used += text[at].toLower();
    QString out = text;
    out.insert(at, '&');
    return out;
}

void AssignAccessKeys(QWidget* top) {
    std::vector<Caption> captions;
    std::vector<QWidget*> buddies;
    for (QLabel* l : top->findChildren<QLabel*>())
        if (l->buddy()) buddies.push_back(l->buddy());
    std::vector<QGroupBox*> groups;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!Present(w, top) || InsideCompound(w, top) || w->window() != top) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // Captions painted on a background (no focus) and the numbers of a day grid are no controls.
            if (b->focusPolicy() == Qt::NoFocus || !HasLetter(Shown(b->text()))) continue;
            captions.push_back({w, ScopeOf(w, top)});
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!IsTextLabel(l)) continue;
            if (!l->buddy()) {
                if (!Shown(l->text()).trimmed().endsWith(':')) continue;
                QWidget* field = FieldBeside(l, top, buddies);
                if (!field) continue;
                l->setBuddy(field);
                buddies.push_back(field);
            }
            captions.push_back({w, ScopeOf(w, top)});
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (!g->title().isEmpty() && HasLetter(g->title())) groups.push_back(g);
        }
    }
    // A group's title takes a letter only for a field in it that nothing else reaches
    // (its key goes to the group's first control): letters are few.
    for (QGroupBox* g : groups) {
        const auto inside = g->findChildren<QWidget*>();
        const bool unreached = std::any_of(inside.begin(), inside.end(), [&](QWidget* c) {
            return Focusable(c, top) && !qobject_cast<QAbstractButton*>(c) &&
                   std::find(buddies.begin(), buddies.end(), c) == buddies.end();
        });
        if (unreached) captions.push_back({g, ScopeOf(g, top)});
        else if (!AccessLetter(g->title()).isNull()) g->setTitle(Shown(g->title()));
    }
    // Top to bottom, left to right, as a user reads the dialog.
    std::stable_sort(captions.begin(), captions.end(), [top](const Caption& a, const Caption& b) {
        const QRect ra = RectIn(a.widget, top), rb = RectIn(b.widget, top);
        if (std::abs(ra.top() - rb.top()) > 6) return ra.top() < rb.top();
        return ra.left() < rb.left();
    });
    // The tabs of a tab widget show with every page.
    std::vector<std::pair<QTabBar*, int>> tabs;
    for (QTabWidget* t : top->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i) tabs.emplace_back(t->tabBar(), i);

    // Letters in use: outside the pages (they show with every page), and on each page.
    QString outer;
    std::map<const QWidget*, QString> pages;
    auto forbidden = [&](const Caption& c) {
        QString used = outer;
        if (c.scope) used += pages[c.scope];
        else
            for (const auto& [page, letters] : pages) used += letters;
        return used;
    };
    auto take = [&](const Caption& c, QChar k) { (c.scope ? pages[c.scope] : outer) += k; };
    for (auto& [bar, i] : tabs) {
        const QChar k = AccessLetter(bar->tabText(i));
        if (!k.isNull() && !outer.contains(k)) outer += k;
        else bar->setTabText(i, WithAccessKey(Shown(bar->tabText(i)), outer));
    }
    // Letters already chosen stay where they are unique.
    std::vector<const Caption*> open;
    for (const Caption& c : captions) {
        const QChar k = AccessLetter(c.text());
        if (!k.isNull() && !forbidden(c).contains(k)) take(c, k);
        else open.push_back(&c);
    }
    // The caption with the fewest letters left goes first, so short ones still get one.
    auto freeLetters = [&](const Caption* c) {
        const QString used = forbidden(*c);
        QString seen;
        for (QChar ch : Shown(c->text()))
            if (ch.isLetterOrNumber() && !used.contains(ch.toLower()) && !seen.contains(ch.toLower()))
                seen += ch.toLower();
        return seen.size();
    };
    // The default button has Enter and Cancel has Escape: they take a letter only where one is left.
    auto last = [](const Caption* c) {
        auto* b = qobject_cast<QPushButton*>(c->widget);
        return b && (b->isDefault() || b->objectName() == "id2");
    };
    while (!open.empty()) {
        auto next = std::min_element(open.begin(), open.end(), [&](const Caption* a, const Caption* b) {
            if (last(a) != last(b)) return last(b);
            return freeLetters(a) < freeLetters(b);
        });
        const Caption& c = **next;
        QString used = forbidden(c);
        const QString text = WithAccessKey(Shown(c.text()), used);
        c.setText(text);
        if (const QChar k = AccessLetter(text); !k.isNull()) take(c, k);
        open.erase(next);
    }
}

namespace {

QString AccessibleNameOf(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).trimmed() : w->accessibleName();
}

// The label that names a control from its left on the same line, or from just above it.
QLabel* LabelBeside(QWidget* field, QWidget* top) {
    const QRect f = RectIn(field, top);
    QLabel* best = nullptr;
    int bestScore = 1 << 30;
    for (QLabel* l : top->findChildren<QLabel*>()) {
        if (!IsTextLabel(l) || !Present(l, top) || ScopeOf(l, top) != ScopeOf(field, top)) continue;
        if (l->buddy() && l->buddy() != field) continue;
        const QRect r = RectIn(l, top);
        int score = -1;
        if (r.right() <= f.left() + 4 && std::abs(r.center().y() - f.center().y()) <= std::max(f.height(), 14))
            score = f.left() - r.right();
        else if (r.bottom() <= f.top() + 4 && r.left() < f.right() && r.right() > f.left())
            score = 2 * (f.top() - r.bottom()) + 10;
        if (score < 0 || score > 80) continue;
        if (score < bestScore) bestScore = score, best = l;
    }
    return best;
}

QString Spoken(const QString& caption) { return Shown(caption).trimmed().remove(QRegularExpression("[:.\u2026]+$")).trimmed(); }

}  // namespace

int NameControls(QWidget* top) {
    std::map<QWidget*, QLabel*> named;
    for (QLabel* l : top->findChildren<QLabel*>())
        if (l->buddy() && IsTextLabel(l)) named[l->buddy()] = l;
    int left = 0;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!Focusable(w, top) || w->window() != top || w->focusProxy() || !w->accessibleName().isEmpty()) continue;
        // A list's own name is the entry chosen, which says nothing of what it chooses.
        if (!qobject_cast<QComboBox*>(w) && !named.count(w) && !AccessibleNameOf(w).isEmpty()) continue;
        QString name;
        if (auto it = named.find(w); it != named.end()) name = Spoken(it->second->text());
        if (name.isEmpty())
            if (QLabel* l = LabelBeside(w, top)) name = Spoken(l->text());
        for (QWidget* p = w->parentWidget(); name.isEmpty() && p && p != top; p = p->parentWidget())
            if (auto* g = qobject_cast<QGroupBox*>(p)) name = Spoken(g->title());
        if (name.isEmpty()) name = w->toolTip().trimmed();
        if (name.isEmpty()) {
            ++left;
            continue;
        }
        w->setAccessibleName(name);
    }
    return left;
}

bool CaptionClipped(const QWidget* w) {
    const QFontMetrics m = w->fontMetrics();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (!IsTextLabel(l)) return false;
        const QRect c = l->contentsRect();
        const int inner = c.width() - 2 * l->margin() - std::max(0, l->indent());
        if (l->wordWrap()) return l->heightForWidth(l->width()) > l->height() + 1;
        return m.horizontalAdvance(Shown(l->text())) > inner || m.height() > c.height() + 2;
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const auto* b = static_cast<const QAbstractButton*>(w);
        if (b->text().isEmpty()) return false;
        const QSize hint = b->sizeHint();
        return hint.width() > w->width() || m.height() > w->height();
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (b->text().isEmpty() || b->focusPolicy() == Qt::NoFocus) return false;
        return m.horizontalAdvance(Shown(b->text())) + 8 > w->width() || m.height() + 2 > w->height();
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().isEmpty()) return false;
        return m.horizontalAdvance(Shown(g->title())) + 20 > w->width();
    }
    return false;
}

double FitToFont(QDialog* dialog) {
    if (dialog->layout() || dialog->property("quellaryOwnLayout").toBool()) return 1.0;
    // Widgets placed by hand: their parent has no layout.
    struct Placed {
        QWidget* widget;
        QRect at;
    };
    std::vector<Placed> placed;
    std::vector<QWidget*> captions;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (w->isWindow() || InsideCompound(w, dialog)) continue;
        QWidget* parent = w->parentWidget();
        if (!parent || parent->layout()) continue;
        if (qobject_cast<QStackedWidget*>(parent) || qobject_cast<QTabWidget*>(parent)) continue;
        placed.push_back({w, w->geometry()});
        if (Present(w, dialog)) captions.push_back(w);
    }
    auto clipped = [&] {
        return std::any_of(captions.begin(), captions.end(), [](QWidget* w) { return CaptionClipped(w); });
    };
    if (!clipped()) return 1.0;
    const QSize size = dialog->size();
    const bool fixed = dialog->minimumSize() == dialog->maximumSize();
    double s = 1.0;
    // A dialog grows at most to 1.8 times its size: beyond that a caption is cut on purpose.
    while (s < 1.8) {
        s += 0.05;
        for (const Placed& p : placed) {
            const QRect& r = p.at;
            const int l = int(std::lround(r.left() * s)), t = int(std::lround(r.top() * s));
            const int rr = int(std::lround((r.left() + r.width()) * s)), b = int(std::lround((r.top() + r.height()) * s));
            p.widget->setGeometry(l, t, rr - l, b - t);
        }
        if (!clipped()) break;
    }
    const QSize grown(int(std::lround(size.width() * s)), int(std::lround(size.height() * s)));
    if (fixed) dialog->setFixedSize(grown);
    else dialog->resize(grown);
    return s;
}

void MarkCentred(QWidget* window) {
    if (window) window->setProperty(kCentred, true);
}

void ApplyDialogConventions(QDialog* dialog) {
    if (!dialog || dialog->property(kDone).toBool()) return;
    dialog->setProperty(kDone, true);
    const QSize before = dialog->size();
    // In the user's language first: the letters and the size follow the texts shown.
    TranslateShownTexts(dialog);
    FitToFont(dialog);
    AssignAccessKeys(dialog);
    NameControls(dialog);
    MoveToFirstField(dialog);
    if (dialog->property(kCentred).toBool() && dialog->size() != before) CentreOnScreen(dialog);
}

void InstallDialogConventions(QApplication* app) {
    static ConventionsFilter* filter = nullptr;
    if (filter || !app) return;
    filter = new ConventionsFilter(app);
    app->installEventFilter(filter);
}
