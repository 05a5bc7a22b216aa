// hashprobe: a class's roster (see sheet/roster.h).

#include "sheet/roster.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/console.h"
#include "core/reader.h"
#include "core/sentence.h"
#include "core/shown.h"

namespace {

/*** The file's bytes ***/

// The file's bytes one at a time, in UTF-8 whatever its encoding, read a
// block at a time; `replay` first, once given.
class Bytes {
 public:
  explicit Bytes(Reader& reader) : reader_(reader) {}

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
  // Bytes already taken, to be taken again before any other.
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

/*** Rows ***/

bool isLineEnd(int byte) { return byte == '\n' || byte == '\r'; }

// The rows of a CSV file, one at a time, each with the line it starts on.
class Rows {
 public:
  explicit Rows(Bytes& bytes) : bytes_(bytes) {}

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

  Bytes& bytes_;
  std::int64_t line_ = 1;
  int separator_ = ',';
};

/*** Columns ***/

constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

bool sameName(std::string_view one, std::string_view other) {
  if (one.size() != other.size()) return false;
  for (std::size_t i = 0; i < one.size(); ++i) {
    const auto lower = [](char byte) {
      return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
    };
    if (lower(one[i]) != lower(other[i])) return false;
  }
  return true;
}

std::size_t columnOf(const std::vector<std::string>& header, std::string_view name) {
  for (std::size_t column = 0; column < header.size(); ++column) {
    if (sameName(header[column], name)) return column;
  }
  return kNoColumn;
}

// Whether a first row holds a student rather than the columns' names: an
// address, or a field all digits, is no column's name.
bool looksLikeAStudent(const std::vector<std::string>& row) {
  return std::any_of(row.begin(), row.end(), [](const std::string& field) {
    return field.find('@') != std::string::npos ||
           (!field.empty() && field.find_first_not_of("0123456789") == std::string::npos);
  });
}

std::string fieldAt(const std::vector<std::string>& row, std::size_t column) {
  return column < row.size() ? row[column] : std::string();
}

// The columns that a roster's rows are read by.
struct Columns {
  std::size_t identifier = kNoColumn;
  std::size_t name = kNoColumn;
  std::size_t firstName = kNoColumn;
  std::size_t lastName = kNoColumn;

  [[nodiscard]] std::string nameOf(const std::vector<std::string>& row) const {
    if (name != kNoColumn) return fieldAt(row, name);
    const std::string first = fieldAt(row, firstName);
    const std::string last = fieldAt(row, lastName);
    return first.empty() || last.empty() ? first + last : first + " " + last;
  }
};

Columns columnsOf(const std::vector<std::string>& header, const char* idColumn) {
  Columns columns;
  if (idColumn != nullptr) {
    columns.identifier = columnOf(header, idColumn);
  } else {
    for (const std::string_view name : kIdentifierColumns) {
      columns.identifier = columnOf(header, name);
      if (columns.identifier != kNoColumn) break;
    }
  }
  columns.name = columnOf(header, "name");
  columns.firstName = columnOf(header, "First name");
  columns.lastName = columnOf(header, "Last name");
  if (columns.name == kNoColumn && columns.firstName == kNoColumn &&
      columns.lastName == kNoColumn) {
    columns.name = columnOf(header, "Student");
  }
  return columns;
}

std::string rowProblem(std::int64_t line, std::string_view what) {
  return std::string((Sentence() << "the roster's row on line " << line << " " << what).text());
}

// The repeat of an identifier on the earliest line before `before`, said
// in *problem; false when there is none.
bool sayFirstRepeat(const Roster& roster, std::int64_t before, std::string* problem) {
  std::vector<std::uint32_t> order(roster.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
  std::stable_sort(order.begin(), order.end(), [&roster](std::uint32_t one, std::uint32_t other) {
    return roster.student(one).identifier < roster.student(other).identifier;
  });
  std::int64_t repeat = before;
  std::int64_t earlier = 0;
  for (std::size_t first = 0, i = 1; i < order.size(); ++i) {
    if (roster.student(order[i]).identifier != roster.student(order[first]).identifier) {
      first = i;
    } else if (roster.student(order[i]).line < repeat) {
      repeat = roster.student(order[i]).line;
      earlier = roster.student(order[first]).line;
    }
  }
  if (repeat == before) return false;
  *problem = std::string((Sentence() << "the roster's row on line " << repeat
                                     << " has the identifier of the row on line " << earlier)
                             .text());
  return true;
}

// The rows after the header into `roster`, until one that cannot be used:
// its line, with *problem saying why, or 0.
std::int64_t readStudents(Rows& rows, const Columns& columns, Roster* roster,
                          std::string* problem) {
  std::vector<std::string> fields;
  std::int64_t line = 0;
  bool unclosed = false;
  while (rows.next(fields, &line, &unclosed)) {
    const std::string& identifier = fieldAt(fields, columns.identifier);
    if (identifier.empty()) {
      *problem = rowProblem(line, "has no identifier");
      return line;
    }
    if (ShownName(identifier).text() != identifier) {
      *problem = std::string((Sentence() << "the identifier on the roster's line " << line
                                         << " would not show as it is")
                                 .text());
      return line;
    }
    if (line > Roster::kLastLine) {
      *problem = rowProblem(line, "is past the last line that a roster may have");
      return line;
    }
    roster->add(identifier, columns.nameOf(fields), line);
  }
  if (!unclosed) return 0;
  *problem = rowProblem(line, "opens a quote that never closes");
  return line;
}

// The roster that `bytes` reads; false, with *problem, when it cannot be used.
bool readRows(Bytes& bytes, const char* idColumn, Roster* roster, std::string* problem) {
  Rows rows(bytes);
  rows.chooseSeparator();
  std::vector<std::string> header;
  std::int64_t line = 0;
  bool unclosed = false;
  if (!rows.next(header, &line, &unclosed)) {
    *problem = unclosed ? rowProblem(line, "opens a quote that never closes")
                        : "the roster is empty: it needs a header row that names its columns";
    return false;
  }
  const Columns columns = columnsOf(header, idColumn);
  if (columns.identifier == kNoColumn) {
    if (idColumn != nullptr) {
      *problem = "the roster's header has no column ";
      problem->append(ShownName(idColumn).text());
    } else if (looksLikeAStudent(header)) {
      *problem = "the roster has no header row: its line 1 is a student's";
    } else {
      *problem = "no identifier column in the roster's header: give --id COLUMN";
    }
    return false;
  }
  const std::int64_t stopped = readStudents(rows, columns, roster, problem);
  const std::int64_t before = stopped == 0 ? std::numeric_limits<std::int64_t>::max() : stopped;
  return !sayFirstRepeat(*roster, before, problem) && stopped == 0;
}

}  // namespace

void Roster::add(std::string_view identifier, std::string_view name, std::int64_t line) {
  name = name.substr(0, kNameKept);
  const std::size_t bytes = identifier.size() + name.size();
  if (bytes > kBlock - blockUsed_) {
    blocks_.push_back(std::make_unique<char[]>(std::max(bytes, kBlock)));  // NOLINT
    blockUsed_ = 0;
  }
  char* const at = blocks_.back().get() + blockUsed_;
  std::copy(name.begin(), name.end(), std::copy(identifier.begin(), identifier.end(), at));
  blockUsed_ += bytes;
  rows_.push_back({at, static_cast<std::uint16_t>(identifier.size()),
                   static_cast<std::uint16_t>(name.size()), static_cast<std::uint32_t>(line)});
}

bool readRoster(const char* path, const char* idColumn, Roster* roster, std::string* problem,
                int* error) {
  *error = 0;
  problem->clear();
  InputFile file;
  if (!openInputFile(path, &file, error)) return false;
  const Console console = openStandardConsole(&file);
  Reader reader(console);
  Bytes bytes(reader);
  *roster = Roster();
  const bool read = readRows(bytes, idColumn, roster, problem);
  closeInputFile(file);
  if (bytes.readError() != 0) {
    *error = bytes.readError();
    problem->clear();
    return false;
  }
  return read;
}
