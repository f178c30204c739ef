// The program keeps its texts in Windows-1252; Qt's strings are Unicode.
#pragma once
#include <QString>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace q {

inline QString Q(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }
inline std::string Cp(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

}  // namespace q
