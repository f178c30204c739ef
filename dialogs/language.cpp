#include "dialogs/language.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTranslator>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "config/translate.h"
#include "dialogs/dialogtexts.h"
#include "platform/system.h"

namespace {

constexpr const char* kDialogContext = "Dialogs";

bool Marked(const QString& t) { return t.startsWith('[') && t.endsWith(QLatin1String("~~]")); }

std::vector<std::unique_ptr<QTranslator>> g_installed;
QString g_language;

std::string HookTranslate(const char* context, const char* source) {
    return QCoreApplication::translate(context, source).toStdString();
}

}  // namespace

void RemoveTranslations() {
    for (auto& t : g_installed) QCoreApplication::removeTranslator(t.get());
    g_installed.clear();
    g_language.clear();
}

QString TranslationLanguage() { return g_language; }

QString InstallTranslations(const QString& folder, const QLocale& locale) {
    RemoveTranslations();
    q::SetTranslateHook(&HookTranslate);
    LoadedTranslations found = LoadTranslations(folder, locale);
    for (auto& t : found.translators) {
        QCoreApplication::installTranslator(t.get());
        g_installed.push_back(std::move(t));
    }
    g_language = found.language;
    return g_language;
}

QString KeepAccessLetter(const QString& before, const QString& text) {
    QChar letter;
    for (int i = 0; i + 1 < before.size(); ++i)
        if (before[i] == '&') {
            if (before[i + 1] != '&') letter = before[i + 1];
            ++i;
        }
    if (letter.isNull() || text.contains('&')) return text;
    const int at = text.indexOf(letter, 0, Qt::CaseInsensitive);
    return at < 0 ? text : text.left(at) + '&' + text.mid(at);
}

QString DialogText(const char* source, const QString& name) {
    return QCoreApplication::translate(kDialogContext, source).replace(QLatin1String("%s"), name);
}

bool IsDialogText(const QString& text) {
    static const std::set<QString> known = [] {
        std::set<QString> s;
        for (const char* t : DialogTexts()) s.insert(QString::fromUtf8(t));
        return s;
    }();
    return known.count(text) > 0;
}

namespace {

// The translation of a caption (items of lists are data unless all are fixed texts,
// so they are not gathered); its access-key '&' goes (the dialog assigns letters
// afterwards, in the language shown) unless the translation brings one.
// QUELLARY_TEXT_DUMP=FILE collects the texts dialogs show untranslated, for the
// catalogue (scripts/update-translations).
void Dump(const QString& text) {
    static const char* file = std::getenv("QUELLARY_TEXT_DUMP");
    if (!file || !*file) return;
    QFile f(QString::fromLocal8Bit(file));
    if (f.open(QIODevice::Append)) f.write(QString(text).replace('\n', QLatin1String("\\n")).toUtf8() + '\n');
}

// A catalogue text with one "%s" matches a shown text that has a name in its place
// ("Are you sure you want to delete %s?"): the translation gets the name back.
bool TranslatedPattern(const QString& text, QString& out) {
    static const std::vector<std::pair<QString, QString>> patterns = [] {
        std::vector<std::pair<QString, QString>> p;
        for (const char* t : DialogTexts()) {
            const QString s = QString::fromUtf8(t);
            if (const int at = s.indexOf(QLatin1String("%s")); at >= 0 && s.indexOf(QLatin1String("%s"), at + 2) < 0)
                p.emplace_back(s.left(at), s.mid(at + 2));
        }
        return p;
    }();
    for (const auto& [before, after] : patterns) {
        if (text.size() <= before.size() + after.size() || !text.startsWith(before) || !text.endsWith(after)) continue;
        const QString source = before + QLatin1String("%s") + after;
        const QByteArray utf8 = source.toUtf8();
        const QString t = QCoreApplication::translate(kDialogContext, utf8.constData());
        if (t == source) return false;
        out = QString(t).replace(QLatin1String("%s"), text.mid(before.size(), text.size() - before.size() - after.size()));
        return true;
    }
    return false;
}

bool Translated(const QString& text, QString& out, bool gather = true) {
    if (text.isEmpty() || Marked(text)) return false;
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    if (TranslatedPattern(text, out) || TranslatedPattern(shown, out)) return true;
    QString key = text;
    if (!IsDialogText(key)) {
        key = shown;
        if (!IsDialogText(key)) {
            if (gather) Dump(key);
            return false;
        }
    }
    const QByteArray utf8 = key.toUtf8();
    const QString t = QCoreApplication::translate(kDialogContext, utf8.constData());
    if (t == key) return false;
    out = t;
    return true;
}

}  // namespace

void TranslateShownTexts(QWidget* top) {
    if (!top) return;
    QString t;
    if (Translated(top->windowTitle(), t)) top->setWindowTitle(t);
    QList<QWidget*> all = top->findChildren<QWidget*>();
    all.prepend(top);
    for (QWidget* w : all) {
        if (Translated(w->toolTip(), t)) w->setToolTip(t);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (Translated(b->text(), t)) b->setText(t);
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->textFormat() != Qt::RichText && Translated(l->text(), t)) l->setText(t);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (Translated(g->title(), t)) g->setTitle(t);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (Translated(e->placeholderText(), t)) e->setPlaceholderText(t);
        } else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable() && c->count() > 0) {
            // Lists of fixed texts only (the months); any other item makes it data.
            QStringList shown;
            for (int i = 0; i < c->count() && Translated(c->itemText(i), t, false); ++i) shown << t;
            if (shown.size() == c->count())
                for (int i = 0; i < c->count(); ++i) c->setItemText(i, shown[i]);
        } else if (auto* l = qobject_cast<QListWidget*>(w); l && l->count() > 0) {
            QStringList shown;
            for (int i = 0; i < l->count() && Translated(l->item(i)->text(), t, false); ++i) shown << t;
            if (shown.size() == l->count())
                for (int i = 0; i < l->count(); ++i) l->item(i)->setText(shown[i]);
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (Translated(tabs->tabText(i), t)) tabs->setTabText(i, t);
        }
    }
}
