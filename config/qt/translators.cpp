#include "config/qt/translators.h"

#include <QDate>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <cstdlib>
#include <string>

#include "config/settings.h"
#include "config/translate.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

bool Marked(const QString& t) { return t.startsWith('[') && t.endsWith(QLatin1String("~~]")); }

// Wraps the real translators and marks every text they hand out, so a text that
// bypasses translation shows up unmarked.
class MarkingTranslator : public QTranslator {
public:
    std::vector<std::unique_ptr<QTranslator>> inner;
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        QString t;
        for (const auto& i : inner)
            if (t = i->translate(context, source, disambiguation, n); !t.isEmpty()) break;
        if (t.isEmpty()) t = QString::fromUtf8(source);
        if (t.isEmpty() || Marked(t)) return t;
        return QLatin1Char('[') + t + QLatin1String("~~]");
    }
    bool isEmpty() const override { return false; }
};

std::unique_ptr<QTranslator> Load(const QLocale& locale, const QString& name, const QString& folder) {
    auto t = std::make_unique<QTranslator>();
    if (!t->load(locale, name, QStringLiteral("_"), folder) || t->isEmpty()) return nullptr;
    return t;
}

LoadedTranslations g_hooked;

std::string HookTranslate(const char* context, const char* source) {
    // The last loaded is asked first, as QCoreApplication asks the last installed.
    for (auto it = g_hooked.translators.rbegin(); it != g_hooked.translators.rend(); ++it)
        if (const QString t = (*it)->translate(context, source); !t.isEmpty()) return t.toStdString();
    return source;
}

std::string HookLongDate(int year, int month, int day, bool withDayName) {
    static const QLocale locale = TimeLocale();
    return q::Utf8ToCp1252(LocaleDateText(locale, year, month, day, withDayName).toStdString());
}

}  // namespace

QString ProgramTranslationsFolder() {
    return QString::fromStdString(q::ExecutableFolder()) + QStringLiteral("translations");
}

bool PseudoTranslation() {
#ifdef QUELLARY_PSEUDO_TRANSLATION
    return true;
#else
    const char* e = std::getenv("QUELLARY_PSEUDO_TRANSLATION");
    return e && *e && std::string(e) != "0";
#endif
}

LoadedTranslations LoadTranslations(const QString& folder, const QLocale& locale) {
    LoadedTranslations out;
    // An English locale needs nothing: the sources are English.
    if (locale.language() != QLocale::English && locale.language() != QLocale::C) {
        if (auto own = Load(locale, QStringLiteral("quellary"), folder)) {
            out.language = own->language().section('_', 0, 0);
            if (out.language.isEmpty()) out.language = QStringLiteral("?");
            // Qt's standard dialogs in the same language as ours, never in another.
            const QLocale chosen(own->language().isEmpty() ? locale.name() : own->language());
            const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
            if (auto qt = Load(chosen, QStringLiteral("qtbase"), qtFolder)) out.translators.push_back(std::move(qt));
            out.translators.push_back(std::move(own));
        }
    }
    if (PseudoTranslation()) {
        auto marking = std::make_unique<MarkingTranslator>();
        // The first that knows a text wins: ours before Qt's.
        for (auto it = out.translators.rbegin(); it != out.translators.rend(); ++it)
            marking->inner.push_back(std::move(*it));
        out.translators.clear();
        out.translators.push_back(std::move(marking));
    }
    return out;
}

QString InstallTranslationHooks(const QString& folder, const QLocale& locale) {
    q::SetTranslateHook(nullptr);
    g_hooked = LoadTranslations(folder, locale);
    q::SetTranslateHook(&HookTranslate);
    q::SetLongDateHook(&HookLongDate);
    return g_hooked.language;
}

void ApplyLocaleDefaults(Settings& s) {
    const QLocale locale = TimeLocale();
    if (locale.language() == QLocale::C) return;
    s.Clock24Hour = locale.timeFormat(QLocale::ShortFormat).contains(QLatin1Char('H')) ? 1 : 0;
    s.StartMonday = locale.firstDayOfWeek() == Qt::Monday ? 1 : 0;
}

QLocale TimeLocale() {
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return QLocale(QString::fromLocal8Bit(v).section('.', 0, 0));
    return QLocale::c();
}

QString LocaleDateText(const QLocale& locale, int year, int month, int day, bool withDayName) {
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) return {};
    const QDate date(year, month, day);
    if (!date.isValid()) return {};
    QString format = locale.dateFormat(QLocale::LongFormat);
    if (!withDayName)
        format.remove(QRegularExpression(QStringLiteral("d{4}[,.]?\\s*"))).remove(QRegularExpression(QStringLiteral("^\\W+")));
    const QString text = locale.toString(date, format);
    // The program's texts are Windows-1252: a date in another script (Japanese, Greek)
    // would show as question marks, so those keep the program's own form.
    const std::string utf8 = text.toStdString();
    if (q::Cp1252ToUtf8(q::Utf8ToCp1252(utf8)) != utf8) return {};
    return text;
}
