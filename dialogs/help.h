// Help buttons, the manual and documents opened in a web browser.
#pragma once
#include <optional>
#include <string>
#include <string_view>

class QWidget;

// Opens the reference document at the topic's anchor ("SETUP", "THEMES", ...).
void OpenHelpTopic(QWidget* owner, std::string_view topic);
// Warns first (governed by WarnShowManual, which the warning box may clear), then
// opens the manual at its start.
void OpenManual(QWidget* owner);
// The browsers in turn, then the desktop's opener; a message when nothing could.
bool OpenDocument(QWidget* owner, const std::string& path, std::optional<std::string_view> anchor, bool maximised);

// Where the documents are: the program folder (ApplicationPath), unless set (tests).
void SetDocumentFolder(const std::string& folder);
std::string DocumentPath(std::string_view relative);
// The same document in the user's language ("html/de/manual.htm") where there is one.
std::string LocalDocumentPath(std::string_view relative);
