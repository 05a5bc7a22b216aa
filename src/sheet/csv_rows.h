// hashprobe: a CSV file's rows (RFC 4180), read as they come, in UTF-8
// whether the file is UTF-8 or UTF-16, for the roster (sheet/roster.h):
// `CsvBytes`, the file's bytes one at a time, and `CsvRows`, its rows one at a
// time, each with the line it starts on.

#ifndef HASHPROBE_SHEET_CSV_ROWS_H
#define HASHPROBE_SHEET_CSV_ROWS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/reader.h"

/*** The file's bytes ***/

// The file's bytes one at a time, in UTF-8 whatever its encoding, read a
// block at a time; `replay` first, once given.
class CsvBytes {
 public:
  explicit CsvBytes(Reader& reader) : reader_(reader) {}

  // The next byte, or -1 at the end of the file.
  int take() {
    if (replayAt_ < replay_.size()) return static_cast<unsigned char>(replay_[replayAt_++]);
    if (reader_.encoding == Encoding::Readable && started_) return rawByte();
    if (!started_) {
      started_ = true;
      const int first = rawByte();  // which tells the encoding
      if (reader_.encoding == Encoding::Readable) return first;
      rawAhead_ = first;
    }
    if (characterAt_ < characterEnd_) return static_cast<unsigned char>(character_[characterAt_++]);
    return nextCharacter() ? static_cast<unsigned char>(character_[characterAt_++]) : -1;
  }
  // The next byte, left to be taken.
  int peek() {
    if (ahead_ == kNone) ahead_ = take();
    return ahead_;
  }
  int next() {
    const int byte = ahead_ != kNone ? ahead_ : take();
    ahead_ = kNone;
    return byte;
  }
  // CsvBytes already taken, to be taken again before any other.
  void replay(std::string bytes) {
    replay_ = std::move(bytes);
    replayAt_ = 0;
  }
  [[nodiscard]] int readError() const { return reader_.readError; }

 private:
  static constexpr int kNone = -2;

  int rawByte() {
    if (rawAhead_ != kNone) {
      const int byte = rawAhead_;
      rawAhead_ = kNone;
      return byte;
    }
    if (blockAt_ == block_.size()) {
      block_ = takeBytes(reader_);
      blockAt_ = 0;
      if (block_.empty()) return -1;
    }
    return static_cast<unsigned char>(block_[blockAt_++]);
  }
  int unit() {
    const int first = rawByte();
    const int second = first < 0 ? -1 : rawByte();
    if (second < 0) return -1;
    return reader_.encoding == Encoding::Utf16BigEndian ? first << 8 | second : second << 8 | first;
  }
  // The next character of UTF-16 into character_; false at the end. A lone
  // surrogate is U+FFFD, which is shown as it is in a name and is no
  // identifier's.
  bool nextCharacter() {
    int first = unitAhead_ != kNone ? unitAhead_ : unit();
    unitAhead_ = kNone;
    if (first < 0) return false;
    auto code = static_cast<std::uint32_t>(first);
    if (code >= 0xD800U && code < 0xDC00U) {
      const int low = unit();
      if (low >= 0xDC00 && low < 0xE000) {
        code = 0x10000U + ((code - 0xD800U) << 10U) + (static_cast<std::uint32_t>(low) - 0xDC00U);
      } else {
        unitAhead_ = low;
        code = 0xFFFDU;
      }
    } else if (code >= 0xDC00U && code < 0xE000U) {
      code = 0xFFFDU;
    }
    characterAt_ = 0;
    characterEnd_ = putUtf8(character_, code);
    return true;
  }
  static std::size_t putUtf8(char* at, std::uint32_t code) {
    if (code < 0x80U) {
      at[0] = static_cast<char>(code);
      return 1;
    }
    if (code < 0x800U) {
      at[0] = static_cast<char>(0xC0U | code >> 6U);
      at[1] = static_cast<char>(0x80U | (code & 0x3FU));
      return 2;
    }
    if (code < 0x10000U) {
      at[0] = static_cast<char>(0xE0U | code >> 12U);
      at[1] = static_cast<char>(0x80U | (code >> 6U & 0x3FU));
      at[2] = static_cast<char>(0x80U | (code & 0x3FU));
      return 3;
    }
    at[0] = static_cast<char>(0xF0U | code >> 18U);
    at[1] = static_cast<char>(0x80U | (code >> 12U & 0x3FU));
    at[2] = static_cast<char>(0x80U | (code >> 6U & 0x3FU));
    at[3] = static_cast<char>(0x80U | (code & 0x3FU));
    return 4;
  }

  Reader& reader_;
  std::string_view block_;
  std::size_t blockAt_ = 0;
  bool started_ = false;
  int rawAhead_ = kNone;
  int unitAhead_ = kNone;
  int ahead_ = kNone;
  char character_[4] = {};
  std::size_t characterAt_ = 0;
  std::size_t characterEnd_ = 0;
  std::string replay_;
  std::size_t replayAt_ = 0;
};

/*** CsvRows ***/

inline bool isLineEnd(int byte) { return byte == '\n' || byte == '\r'; }

// The rows of a CSV file, one at a time, each with the line it starts on.
class CsvRows {
 public:
  explicit CsvRows(CsvBytes& bytes) : bytes_(bytes) {}

  // The separator: a semicolon where the first row has more of them than
  // commas, outside quotes. The row is read again after.
  void chooseSeparator() {
    std::string first;
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    bool quoted = false;
    for (int byte = bytes_.next(); byte >= 0; byte = bytes_.next()) {
      first += static_cast<char>(byte);
      if (byte == '"') quoted = !quoted;
      if (!quoted && byte == ',') ++commas;
      if (!quoted && byte == ';') ++semicolons;
      if (!quoted && isLineEnd(byte)) break;
    }
    separator_ = semicolons > commas ? int{';'} : int{','};
    bytes_.replay(std::move(first));
  }

  // The next row that has a field not empty into `fields`; false at the end
  // of the file, or with *unclosed set when a quote opens and never closes.
  bool next(std::vector<std::string>& fields, std::int64_t* line, bool* unclosed) {
    while (bytes_.peek() >= 0) {
      *line = line_;
      if (!readRow(fields)) {
        *unclosed = true;
        return false;
      }
      if (std::any_of(fields.begin(), fields.end(),
                      [](const std::string& field) { return !field.empty(); })) {
        return true;
      }
    }
    return false;
  }

 private:
  static bool isBlank(std::string_view field) {
    return field.find_first_not_of(" \t") == std::string_view::npos;
  }
  // Blanks at either end of a field are no part of it; a quoted field's
  // own are.
  static void trimLast(std::vector<std::string>& fields, bool wasQuoted) {
    std::string& field = fields.back();
    if (wasQuoted) return;
    const std::size_t first = field.find_first_not_of(" \t");
    if (first == std::string::npos) {
      field.clear();
      return;
    }
    field.erase(field.find_last_not_of(" \t") + 1);
    field.erase(0, first);
  }
  // Counts the line end that `byte`, just taken, begins: \r\n is one,
  // whose \n it takes too, and says so.
  bool takeLineEnd(int byte) {
    ++line_;
    if (byte != '\r' || bytes_.peek() != '\n') return false;
    static_cast<void>(bytes_.next());
    return true;
  }

  // One row, to the line end that ends it; false when a quote in it never
  // closes.
  bool readRow(std::vector<std::string>& fields) {
    fields.resize(1);
    fields[0].clear();
    bool wasQuoted = false;
    for (int byte = bytes_.next(); byte >= 0; byte = bytes_.next()) {
      if (isLineEnd(byte)) {
        static_cast<void>(takeLineEnd(byte));
        break;
      }
      if (byte == separator_) {
        trimLast(fields, wasQuoted);
        fields.emplace_back();
        wasQuoted = false;
      } else if (byte == '"' && isBlank(fields.back())) {
        fields.back().clear();
        wasQuoted = true;
        if (!readQuoted(fields.back())) return false;
      } else {
        fields.back() += static_cast<char>(byte);
      }
    }
    trimLast(fields, wasQuoted);
    return true;
  }

  // A field in quotes, after its opening quote, to its closing one; false
  // when it never closes.
  bool readQuoted(std::string& field) {
    for (int byte = bytes_.next(); byte >= 0; byte = bytes_.next()) {
      if (byte != '"') {
        field += static_cast<char>(byte);
        if (isLineEnd(byte) && takeLineEnd(byte)) field += '\n';
      } else if (bytes_.peek() == '"') {
        field += '"';
        static_cast<void>(bytes_.next());
      } else {
        return true;
      }
    }
    return false;
  }

  CsvBytes& bytes_;
  std::int64_t line_ = 1;
  int separator_ = ',';
};

#endif
