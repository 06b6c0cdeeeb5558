#pragma once
// An INI file with Windows profile semantics: section and key names match
// ignoring ASCII case (code page 936 pairs exactly), the first section of a
// name and the first key inside it win, and a write changes only the line it
// must, so every other byte of the file stays as it was.
//
// The file's bytes are held once as read; writes are kept beside them (a
// key line written anew, lines added to a section, sections added at the
// end) and put in place when the file is written out. Beyond its own bytes a
// file costs a few bytes per header and per key line of the first section of
// each name, and nothing per other line.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_layout.h"
#include "platform/ini_syntax.h"
#include "platform/ini_written_keys.h"
#include "platform/result.h"

namespace platform {

class IniFile {
 public:
  static constexpr size_t kMaxFileBytes = 64u << 20;

  IniFile() = default;

  // Splits bytes into lines, each ended by CR, LF or CR LF; never fails for
  // bytes shorter than 4 GiB (std::length_error beyond). The result is bound
  // to no path.
  static IniFile Parse(std::string_view bytes);
  // A missing file gives an empty file bound to path (nothing is created).
  // A file over kMaxFileBytes is refused before it is read: "无法读取文件
  // "<path>"：文件过大".
  static Result<IniFile> Load(const std::string &path);

  std::string ToBytes() const;
  // Writes the file back to its path atomically.
  Result<void> Save() const;
  const std::string &path() const { return path_; }

  // Names in file order, each once (in the spelling met first).
  std::vector<std::string> SectionNames() const;
  std::vector<std::string> KeyNames(std::string_view section) const;
  bool HasSection(std::string_view section) const;
  bool HasKey(std::string_view section, std::string_view key) const;

  // The value trimmed of blanks, one pair of enclosing quotes dropped. def
  // only when the key is missing.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
  double ReadFloat(std::string_view section, std::string_view key, double def) const;

  // False (nothing written) for a key holding '=' or a line break, or a
  // section name holding ']' or a line break. CR, LF and NUL in the value
  // are written as spaces.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInteger(std::string_view section, std::string_view key, int64_t value);
  bool WriteFloat(std::string_view section, std::string_view key, double value);
  // Removes every section of that name with all its lines.
  void EraseSection(std::string_view section);
  // Removes every section with all its lines; the lines before the first
  // section stay.
  void EraseAllSections();

 private:
  friend Result<void> UpdateIniFile(const std::string &path, const std::function<void(IniFile &)> &fn);

  // Lines written into a section of the file: they follow its last non-blank
  // line, each ending as that line does.
  struct Insertion {
    size_t at = 0;  // just past that line and its ending
    ini::Eol eol = ini::Eol::None;
    ini::WrittenKeys keys;
  };
  // A section a write added after the file's own.
  struct AddedSection {
    std::string name;  // trimmed
    ini::WrittenKeys keys;
    bool erased = false;
  };
  // Where a section name leads: a section of the file (by number) or an
  // added one.
  struct Found {
    enum class In : uint8_t { Nowhere, File, Added } in = In::Nowhere;
    size_t index = 0;
  };

  explicit IniFile(std::vector<uint8_t> bytes);
  Found findSection(std::string_view name) const;
  std::optional<std::string_view> findLine(std::string_view section, std::string_view key) const;
  Insertion &insertionInto(size_t section);
  void endLastLine();
  void appendBytes(std::string &out, size_t from, size_t to) const;
  size_t outputSizeBound() const;

  ini::IniLayout layout_;
  std::string path_;
  // How added lines end when no line before them says: as the file's first
  // line (CR LF in a file without line ends).
  ini::Eol newEol_ = ini::Eol::CrLf;
  // The ending given to the file's last line, which had none, once a line
  // came to follow it.
  ini::Eol lastLineEol_ = ini::Eol::None;
  std::map<size_t, std::string> rewritten_;  // key lines of the file written anew, by line start
  std::map<size_t, Insertion> insertions_;   // by section number
  std::vector<AddedSection> added_;
  ini::NameMap<size_t> addedByName_;  // the live added section of each name
};

// Loads the file at path, lets fn change it and saves it once.
Result<void> UpdateIniFile(const std::string &path, const std::function<void(IniFile &)> &fn);

}  // namespace platform
