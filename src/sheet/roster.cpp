// hashprobe: a class's roster (see sheet/roster.h).

#include "sheet/roster.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/console.h"
#include "core/reader.h"
#include "core/sentence.h"
#include "core/shown.h"

namespace {

/*** The file's text, in UTF-8 ***/

void putUtf8(std::string& text, std::uint32_t code) {
  if (code < 0x80U) {
    text += static_cast<char>(code);
  } else if (code < 0x800U) {
    text += static_cast<char>(0xC0U | code >> 6U);
    text += static_cast<char>(0x80U | (code & 0x3FU));
  } else if (code < 0x10000U) {
    text += static_cast<char>(0xE0U | code >> 12U);
    text += static_cast<char>(0x80U | (code >> 6U & 0x3FU));
    text += static_cast<char>(0x80U | (code & 0x3FU));
  } else {
    text += static_cast<char>(0xF0U | code >> 18U);
    text += static_cast<char>(0x80U | (code >> 12U & 0x3FU));
    text += static_cast<char>(0x80U | (code >> 6U & 0x3FU));
    text += static_cast<char>(0x80U | (code & 0x3FU));
  }
}

// UTF-16's code units as UTF-8; a lone surrogate becomes U+FFFD, which
// shows as it is in a name and is no identifier's.
std::string fromUtf16(std::string_view bytes, bool bigEndian) {
  std::string text;
  text.reserve(bytes.size());
  const auto unitAt = [&](std::size_t at) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? std::uint32_t{first} << 8U | second : std::uint32_t{second} << 8U | first;
  };
  constexpr std::uint32_t kReplacement = 0xFFFDU;
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    const std::uint32_t unit = unitAt(at);
    if (unit >= 0xD800U && unit < 0xDC00U && at + 3 < bytes.size()) {
      const std::uint32_t low = unitAt(at + 2);
      if (low >= 0xDC00U && low < 0xE000U) {
        putUtf8(text, 0x10000U + ((unit - 0xD800U) << 10U) + (low - 0xDC00U));
        at += 2;
        continue;
      }
    }
    putUtf8(text, unit >= 0xD800U && unit < 0xE000U ? kReplacement : unit);
  }
  return text;
}

// The file's text, after its byte-order mark; false when it cannot be read.
bool readText(const char* path, std::string* text, int* error) {
  InputFile file;
  if (!openInputFile(path, &file, error)) return false;
  const Console console = openStandardConsole(&file);
  Reader reader(console);
  std::string bytes;
  for (std::string_view block = takeBytes(reader); !block.empty(); block = takeBytes(reader)) {
    bytes.append(block);
  }
  closeInputFile(file);
  if (reader.readError != 0) {
    *error = reader.readError;
    return false;
  }
  *text = reader.encoding == Encoding::Readable
              ? std::move(bytes)
              : fromUtf16(bytes, reader.encoding == Encoding::Utf16BigEndian);
  return true;
}

/*** Rows ***/

// The rows of a CSV text, one at a time, each with the line it starts on.
class Rows {
 public:
  explicit Rows(std::string_view text) : text_(text) {}

  // The separator: a semicolon where the first row has more of them than
  // commas, outside quotes.
  void chooseSeparator() {
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    bool quoted = false;
    for (std::size_t at = 0; at < text_.size() && (quoted || !isLineEnd(text_[at])); ++at) {
      if (text_[at] == '"') quoted = !quoted;
      if (!quoted && text_[at] == ',') ++commas;
      if (!quoted && text_[at] == ';') ++semicolons;
    }
    separator_ = semicolons > commas ? ';' : ',';
  }

  // The next row that has a field not empty into `fields`; false at the end
  // of the text, or with *unclosed set when a quote opens and never closes.
  bool next(std::vector<std::string>& fields, std::int64_t* line, bool* unclosed) {
    while (at_ < text_.size()) {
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
  static bool isLineEnd(char byte) { return byte == '\n' || byte == '\r'; }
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
    field = field.substr(first, field.find_last_not_of(" \t") + 1 - first);
  }
  // Counts the line end that `byte`, just taken, begins: \r\n is one,
  // whose \n it takes too, and says so.
  bool takeLineEnd(char byte) {
    ++line_;
    if (byte != '\r' || at_ >= text_.size() || text_[at_] != '\n') return false;
    ++at_;
    return true;
  }

  // One row, to the line end that ends it; false when a quote in it never
  // closes.
  bool readRow(std::vector<std::string>& fields) {
    fields.assign(1, std::string());
    bool wasQuoted = false;
    while (at_ < text_.size()) {
      const char byte = text_[at_++];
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
        fields.back() += byte;
      }
    }
    trimLast(fields, wasQuoted);
    return true;
  }

  // A field in quotes, after its opening quote, to its closing one; false
  // when it never closes.
  bool readQuoted(std::string& field) {
    while (at_ < text_.size()) {
      const char byte = text_[at_++];
      if (byte != '"') {
        field += byte;
        if (isLineEnd(byte) && takeLineEnd(byte)) field += '\n';
      } else if (at_ < text_.size() && text_[at_] == '"') {
        field += '"';
        ++at_;
      } else {
        return true;
      }
    }
    return false;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::int64_t line_ = 1;
  char separator_ = ',';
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

}  // namespace

bool readRoster(const char* path, const char* idColumn, Roster* roster, std::string* problem,
                int* error) {
  *error = 0;
  problem->clear();
  std::string text;
  if (!readText(path, &text, error)) return false;
  Rows rows(text);
  rows.chooseSeparator();
  std::vector<std::string> fields;
  std::int64_t line = 0;
  bool unclosed = false;
  const auto unclosedQuote = [&] {
    *problem = rowProblem(line, "opens a quote that never closes");
    return false;
  };
  if (!rows.next(fields, &line, &unclosed)) {
    if (unclosed) return unclosedQuote();
    *problem = "the roster is empty: it needs a header row that names its columns";
    return false;
  }
  const Columns columns = columnsOf(fields, idColumn);
  if (columns.identifier == kNoColumn) {
    if (idColumn != nullptr) {
      *problem = "the roster's header has no column ";
      problem->append(ShownName(idColumn).text());
    } else if (looksLikeAStudent(fields)) {
      *problem = "the roster has no header row: its line 1 is a student's";
    } else {
      *problem = "no identifier column in the roster's header: give --id COLUMN";
    }
    return false;
  }
  roster->students.clear();
  std::unordered_map<std::string, std::int64_t> lineOf;  // each identifier's row
  while (rows.next(fields, &line, &unclosed)) {
    RosterStudent student{fieldAt(fields, columns.identifier), columns.nameOf(fields), line};
    if (student.identifier.empty()) {
      *problem = rowProblem(line, "has no identifier");
      return false;
    }
    if (ShownName(student.identifier).text() != student.identifier) {
      *problem = std::string((Sentence() << "the identifier on the roster's line " << line
                                         << " would not show as it is")
                                 .text());
      return false;
    }
    const auto [earlier, isNew] = lineOf.emplace(student.identifier, line);
    if (!isNew) {
      *problem =
          std::string((Sentence() << "the roster's row on line " << line
                                  << " has the identifier of the row on line " << earlier->second)
                          .text());
      return false;
    }
    roster->students.push_back(std::move(student));
  }
  if (unclosed) return unclosedQuote();
  return true;
}
