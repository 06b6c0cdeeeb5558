#pragma once
// An INI file's bytes as read, with where its sections start and indexes of
// the first section of each name and of the first key of each name in it.
// The bytes are kept once and never copied line by line: the layout holds
// four bytes per header line and a four-byte slot (a third again for room)
// per name it indexes; other lines cost nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ini_id_table.h"
#include "platform/ini_syntax.h"

namespace platform::ini {

class IniLayout {
 public:
  IniLayout() = default;
  // bytes must be shorter than 4 GiB (std::length_error).
  explicit IniLayout(std::vector<uint8_t> bytes);

  std::string_view bytes() const { return {reinterpret_cast<const char *>(bytes_.data()), bytes_.size()}; }
  // Where the lines start: after a UTF-8 byte order mark.
  size_t bodyStart() const { return bodyStart_; }
  // How the first line ends (None for a file without line ends).
  Eol firstEol() const { return firstEol_; }
  // The last line has text but no ending.
  bool endsWithoutEol() const;

  // Sections in file order, the header line first; the lines before the
  // first header belong to none.
  size_t sectionCount() const { return headers_.size(); }
  size_t preambleEnd() const { return headers_.empty() ? bytes_.size() : headers_[0]; }
  size_t sectionStart(size_t i) const { return headers_[i]; }
  size_t sectionEnd(size_t i) const { return i + 1 < headers_.size() ? headers_[i + 1] : bytes_.size(); }
  std::string_view sectionName(size_t i) const;
  // The section is the first of its name: the one reads and writes go to.
  bool isFirstOfName(size_t i) const { return firstOfName_[i]; }
  bool isErased(size_t i) const { return erased_[i]; }

  // The first section of that name not erased. name is trimmed.
  std::optional<size_t> findSection(std::string_view name) const;
  // The start of the first line of the key in section i, a section that is
  // the first of its name. key is trimmed.
  std::optional<size_t> findKey(size_t i, std::string_view key) const;
  // The key name of a line findKey gave.
  std::string_view keyName(size_t line) const;

  // Marks section i, the first of its name, and every later one of that
  // name erased; findSection no longer finds the name.
  void eraseSections(size_t i);
  // Drops every section and the bytes from the first header on.
  void keepPreambleOnly();
  // Frees the indexes when nothing more will be looked up: findSection and
  // findKey find nothing after it.
  void releaseIndexes();

 private:
  // A header or key line whose ']' or '=' lies too far from the line start
  // to find it again on each lookup: its name, found once.
  struct LongName {
    uint32_t line;
    uint32_t start;
    uint32_t length;
  };
  static std::string_view longName(const std::vector<LongName> &names, std::string_view bytes, size_t line);
  size_t sectionOf(size_t line) const;
  void index();

  std::vector<uint8_t> bytes_;
  size_t bodyStart_ = 0;
  Eol firstEol_ = Eol::None;
  std::vector<uint32_t> headers_;  // the start of each header line
  std::vector<bool> firstOfName_;
  std::vector<bool> erased_;
  IdTable sections_;  // section numbers, by name
  IdTable keys_;      // key line starts, by section number and name
  std::vector<LongName> longHeaders_;
  std::vector<LongName> longKeys_;  // of indexed key lines only
};

}  // namespace platform::ini
