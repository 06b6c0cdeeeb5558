/*
 * Turns code page 936 or UTF-8 bytes into QString; code page 936 bytes are first converted to
 * UTF-8.
 */
#include "platform/ui/qt_text.h"

#include "platform/cp936.h"

namespace ui {

QString FromCp936(std::string_view bytes) { return FromUtf8(cp936::ToUtf8(bytes)); }

// The explicit length means the view needs no null terminator.
QString FromUtf8(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

QStringList FromUtf8Lines(std::span<const std::string> lines) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string &line : lines) list.push_back(FromUtf8(line));
  return list;
}

}  // namespace ui
