#pragma once
// Text between the programs' std::string and char16_t forms and QString.
// The name says the encoding of the bytes: the models keep names as they
// are stored (code page 936) and their own texts in UTF-8.
#include <QString>
#include <QStringList>
#include <span>
#include <string>
#include <string_view>

namespace ui {

// Code page 936 bytes; a byte or pair that does not decode shows as U+FFFD.
QString FromCp936(std::string_view bytes);

// UTF-8 text; malformed sequences show as U+FFFD.
QString FromUtf8(std::string_view utf8);

// Each line of UTF-8 text, in order.
QStringList FromUtf8Lines(std::span<const std::string> lines);

// The text's UTF-16 code units, valid while text lives unchanged.
inline std::u16string_view Utf16View(const QString &text) {
  return {reinterpret_cast<const char16_t *>(text.utf16()), static_cast<size_t>(text.size())};
}

}  // namespace ui
