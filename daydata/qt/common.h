// Small helpers the day dialogs share: text conversion and the buttons.
#pragma once
#include <QString>
#include <string>
#include <string_view>

#include "dialogs/messages.h"
#include "platform/text.h"

namespace q::dayqt {

inline QString Q(std::string_view cp1252) { return QString::fromStdString(q::Cp1252ToUtf8(cp1252)); }
inline std::string Cp(const QString& s) { return q::Utf8ToCp1252(s.toStdString()); }

// A push button in the program's look, named id<N>.
inline OwnerButton* MakeButton(QWidget* parent, const char* caption, int id, int x, int y, int w = 80, int h = 24) {
    auto* b = new OwnerButton(caption, parent);
    b->setObjectName(QString("id%1").arg(id));
    b->setGeometry(x, y, w, h);
    return b;
}

}  // namespace q::dayqt
