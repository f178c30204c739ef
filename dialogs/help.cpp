#include "dialogs/help.h"

#include "config/paths.h"
#include "config/settings.h"
#include "config/strings.h"
#include "dialogs/document.h"
#include "dialogs/language.h"
#include "dialogs/messages.h"
#include "platform/files.h"
#include "platform/system.h"

namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

}  // namespace

void SetDocumentFolder(const std::string& folder) { Folder() = folder; }

std::string DocumentPath(std::string_view relative) {
    std::string path = Folder();
    if (path.empty()) path = Config().ApplicationPath.empty() ? q::ExecutableFolder() : ProgramPath();
    // The names were written for a case-blind file system ("html", "HTML"): match each part without case.
    while (!relative.empty()) {
        size_t slash = relative.find('/');
        std::string_view part = relative.substr(0, slash);
        relative = slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
        path = q::FindFileNoCase(path, part).value_or(q::JoinPath(path, part));
    }
    return path;
}

std::string LocalDocumentPath(std::string_view relative) {
    // html/manual.htm in German is html/de/manual.htm, where there is one.
    const std::string language = TranslationLanguage().toStdString();
    const size_t slash = relative.rfind('/');
    if (!language.empty() && slash != std::string_view::npos) {
        const std::string local = std::string(relative.substr(0, slash + 1)) + language + std::string(relative.substr(slash));
        const std::string path = DocumentPath(local);
        if (q::FileExists(path)) return path;
    }
    return DocumentPath(relative);
}

bool OpenDocument(QWidget* owner, const std::string& path, std::optional<std::string_view> anchor, bool maximised) {
    if (q::docs::LaunchDocument(path, anchor, maximised)) return true;
    ShowMessage(owner, LoadText(kTextManualError));
    return false;
}

void OpenHelpTopic(QWidget* owner, std::string_view topic) {
    std::string anchor("#");
    anchor.append(topic);
    OpenDocument(owner, LocalDocumentPath("html/referenc.htm"), anchor, false);
}

void OpenManual(QWidget* owner) {
    ShowWarning(owner, LoadText(kTextManualWarning), &Config().WarnShowManual);
    OpenDocument(owner, LocalDocumentPath("html/manual.htm"), std::string_view("#DOCUMENTATION"), true);
}
