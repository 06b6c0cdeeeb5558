#include "platform/ini_file.h"

#include <cerrno>
#include <utility>

#include "platform/file_io.h"
#include "platform/number_text.h"
#include "platform/text_trim.h"

namespace platform {

using ini::Eol;

// --- reading and writing out ------------------------------------------------------

IniFile::IniFile(std::vector<uint8_t> bytes) : layout_(std::move(bytes)) {
  if (layout_.firstEol() != Eol::None) newEol_ = layout_.firstEol();
}

IniFile IniFile::Parse(std::string_view bytes) { return IniFile(std::vector<uint8_t>(bytes.begin(), bytes.end())); }

Result<IniFile> IniFile::Load(const std::string &path) {
  auto bytes = ReadWholeFile(path, kMaxFileBytes);
  if (!bytes.ok() && bytes.error().code != ENOENT) return bytes.error();
  IniFile ini = bytes.ok() ? IniFile(std::move(bytes).value()) : IniFile();
  ini.path_ = path;
  return ini;
}

// The file's bytes [from, to), with the key lines written anew in place. A
// range that reaches the end of a file whose last line got an ending ends
// with it.
void IniFile::appendBytes(std::string &out, size_t from, size_t to) const {
  const std::string_view text = layout_.bytes();
  const bool reachesEnd = from < to && to == text.size();
  for (auto it = rewritten_.lower_bound(from); it != rewritten_.end() && it->first < to; ++it) {
    out.append(text.substr(from, it->first - from));
    out.append(it->second);
    from = ini::LineAt(text, it->first).textEnd;
  }
  out.append(text.substr(from, to - from));
  if (reachesEnd && lastLineEol_ != Eol::None && layout_.endsWithoutEol()) out.append(ini::EolBytes(lastLineEol_));
}

size_t IniFile::outputSizeBound() const {
  size_t size = layout_.bytes().size() + 2;
  for (const auto &[line, text] : rewritten_) size += text.size();
  auto linesSize = [](const ini::WrittenKeys &keys) {
    size_t n = 0;
    for (const ini::WrittenLine &line : keys.lines()) n += line.text.size() + 2;
    return n;
  };
  for (const auto &[section, insertion] : insertions_) size += linesSize(insertion.keys);
  for (const AddedSection &s : added_) size += s.erased ? 0 : s.name.size() + 4 + linesSize(s.keys);
  return size;
}

std::string IniFile::ToBytes() const {
  const std::string_view text = layout_.bytes();
  std::string out;
  out.reserve(outputSizeBound());
  auto appendLines = [&out](const ini::WrittenKeys &keys, Eol eol) {
    for (const ini::WrittenLine &line : keys.lines()) {
      out.append(line.text);
      out.append(ini::EolBytes(eol));
    }
  };
  out.append(text.substr(0, layout_.bodyStart()));
  // The file's bytes up to each erased section or written lines, then past them.
  size_t from = layout_.bodyStart();
  auto insertion = insertions_.begin();
  for (size_t i = 0; i < layout_.sectionCount(); ++i) {
    if (layout_.isErased(i)) {
      appendBytes(out, from, layout_.sectionStart(i));
      from = layout_.sectionEnd(i);
    } else if (insertion != insertions_.end() && insertion->first == i) {
      appendBytes(out, from, insertion->second.at);
      appendLines(insertion->second.keys, insertion->second.eol);
      from = insertion->second.at;
    }
    while (insertion != insertions_.end() && insertion->first <= i) ++insertion;
  }
  appendBytes(out, from, text.size());
  for (const AddedSection &s : added_) {
    if (s.erased) continue;
    out.append("[").append(s.name).append("]").append(ini::EolBytes(newEol_));
    appendLines(s.keys, newEol_);
  }
  return out;
}

Result<void> IniFile::Save() const {
  if (path_.empty()) return Error{EINVAL, "无法写入文件 \"\"：没有文件名"};
  return WriteFileAtomically(path_, ToBytes());
}

// --- lookup -----------------------------------------------------------------------------

IniFile::Found IniFile::findSection(std::string_view name) const {
  if (auto i = layout_.findSection(name)) return {Found::In::File, *i};
  if (auto it = addedByName_.find(name); it != addedByName_.end()) return {Found::In::Added, it->second};
  return {};
}

// The text of the key's line as it stands now. section and key are trimmed.
std::optional<std::string_view> IniFile::findLine(std::string_view section, std::string_view key) const {
  const Found found = findSection(section);
  const ini::WrittenKeys *written = nullptr;
  if (found.in == Found::In::File) {
    if (auto line = layout_.findKey(found.index, key)) {
      if (auto it = rewritten_.find(*line); it != rewritten_.end()) return std::string_view(it->second);
      const std::string_view text = layout_.bytes();
      return text.substr(*line, ini::LineAt(text, *line).textEnd - *line);
    }
    if (auto it = insertions_.find(found.index); it != insertions_.end()) written = &it->second.keys;
  } else if (found.in == Found::In::Added) {
    written = &added_[found.index].keys;
  }
  const ini::WrittenLine *line = written ? written->find(key) : nullptr;
  if (!line) return std::nullopt;
  return std::string_view(line->text);
}

std::vector<std::string> IniFile::SectionNames() const {
  std::vector<std::string> names;
  for (size_t i = 0; i < layout_.sectionCount(); ++i) {
    if (layout_.isFirstOfName(i) && !layout_.isErased(i)) names.emplace_back(layout_.sectionName(i));
  }
  for (const AddedSection &s : added_) {
    if (!s.erased) names.push_back(s.name);
  }
  return names;
}

std::vector<std::string> IniFile::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  const Found found = findSection(TrimBlanks(section));
  const ini::WrittenKeys *written = nullptr;
  if (found.in == Found::In::File) {
    const size_t i = found.index;
    const std::string_view text = layout_.bytes();
    const size_t header = layout_.sectionStart(i);
    ini::ForEachLine(text, ini::LineAt(text, header).next, layout_.sectionEnd(i),
                     [&](size_t start, std::string_view line, const ini::LineSpan &) {
                       auto key = ini::ParseKey(line);
                       if (!key) return;
                       const std::string_view name = line.substr(key->nameStart, key->nameLength);
                       if (layout_.findKey(i, name) == start) names.emplace_back(name);
                     });
    if (auto it = insertions_.find(i); it != insertions_.end()) written = &it->second.keys;
  } else if (found.in == Found::In::Added) {
    written = &added_[found.index].keys;
  }
  if (written) {
    for (const ini::WrittenLine &line : written->lines()) names.emplace_back(line.key());
  }
  return names;
}

bool IniFile::HasSection(std::string_view section) const {
  return findSection(TrimBlanks(section)).in != Found::In::Nowhere;
}

bool IniFile::HasKey(std::string_view section, std::string_view key) const {
  return findLine(TrimBlanks(section), TrimBlanks(key)).has_value();
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  const auto line = findLine(TrimBlanks(section), TrimBlanks(key));
  return std::string(line ? ini::KeyValue(*line) : def);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
  const auto line = findLine(TrimBlanks(section), TrimBlanks(key));
  return line ? ParseIntegerOr(ini::KeyValue(*line), def) : def;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double def) const {
  const auto line = findLine(TrimBlanks(section), TrimBlanks(key));
  return line ? ParseFloatOr(ini::KeyValue(*line), def) : def;
}

// --- writing ---------------------------------------------------------------------------------

// The lines written into section i go after its last non-blank line (the
// header when there is none), so no key line of the section moves.
IniFile::Insertion &IniFile::insertionInto(size_t i) {
  auto [it, created] = insertions_.try_emplace(i);
  Insertion &insertion = it->second;
  if (!created) return insertion;
  const std::string_view text = layout_.bytes();
  ini::LineSpan anchor = ini::LineAt(text, layout_.sectionStart(i));
  ini::ForEachLine(text, anchor.next, layout_.sectionEnd(i),
                   [&anchor](size_t, std::string_view line, const ini::LineSpan &span) {
                     if (!ini::IsBlankLine(line)) anchor = span;
                   });
  if (anchor.eol == Eol::None) {
    // The file's last line.
    lastLineEol_ = newEol_;
    anchor.eol = newEol_;
  }
  // A written line ends as the line before it does: what follows it then
  // follows the same ending as before, so a bare CR never comes to stand
  // before the LF of a blank line and join it into one CR LF.
  insertion.at = anchor.next;
  insertion.eol = anchor.eol;
  return insertion;
}

// A section is to follow the file's own lines: their last line, when it has
// no ending and is still there, gets one.
void IniFile::endLastLine() {
  if (!layout_.endsWithoutEol()) return;
  const size_t count = layout_.sectionCount();
  if (count > 0 && layout_.isErased(count - 1)) return;
  lastLineEol_ = newEol_;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const std::string_view sec = TrimBlanks(section);
  const std::string_view k = TrimBlanks(key);
  if (!ini::IsWritableKey(k) || !ini::IsWritableSectionName(sec)) return false;

  const Found found = findSection(sec);
  if (found.in == Found::In::File) {
    if (auto line = layout_.findKey(found.index, k)) {
      // Rewritten in place, in the spelling the file has.
      rewritten_[*line] = ini::KeyLineText(layout_.keyName(*line), value);
    } else {
      insertionInto(found.index).keys.write(k, value);
    }
    return true;
  }
  if (found.in == Found::In::Added) {
    added_[found.index].keys.write(k, value);
    return true;
  }

  // A new header must read back as this name: a lead byte at the end would
  // take the closing ']' as its trail byte.
  const std::string header = "[" + std::string(sec) + "]";
  const auto parsed = ini::ParseHeader(header);
  if (!parsed || std::string_view(header).substr(parsed->nameStart, parsed->nameLength) != sec) return false;
  endLastLine();
  addedByName_.emplace(std::string(sec), added_.size());
  added_.push_back(AddedSection{std::string(sec), {}, false});
  added_.back().keys.write(k, value);
  return true;
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int64_t value) {
  return WriteString(section, key, FormatInteger(value));
}

bool IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  return WriteString(section, key, FormatFloat(value));
}

void IniFile::EraseSection(std::string_view section) {
  const Found found = findSection(TrimBlanks(section));
  if (found.in == Found::In::File) {
    // Only the first section of a name holds writes.
    const size_t i = found.index;
    insertions_.erase(i);
    rewritten_.erase(rewritten_.lower_bound(layout_.sectionStart(i)), rewritten_.lower_bound(layout_.sectionEnd(i)));
    layout_.eraseSections(i);
  } else if (found.in == Found::In::Added) {
    AddedSection &s = added_[found.index];
    addedByName_.erase(addedByName_.find(s.name));
    s.erased = true;
    s.keys = {};
  }
}

void IniFile::EraseAllSections() {
  if (layout_.sectionCount() > 0) {
    layout_.keepPreambleOnly();
    // The preamble ended with the line break before the first header.
    lastLineEol_ = Eol::None;
  }
  rewritten_.clear();
  insertions_.clear();
  added_.clear();
  addedByName_.clear();
}

Result<void> UpdateIniFile(const std::string &path, const std::function<void(IniFile &)> &fn) {
  auto ini = IniFile::Load(path);
  if (!ini.ok()) return ini.error();
  fn(ini.value());
  // Nothing is looked up any more: the indexes go before the new bytes come.
  ini.value().layout_.releaseIndexes();
  return ini.value().Save();
}

}  // namespace platform
