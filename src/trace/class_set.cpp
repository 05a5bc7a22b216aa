// hashprobe-trace: a class set (see trace/class_set.h).

#include "trace/class_set.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/command_line.h"
#include "core/console.h"
#include "core/exercise.h"
#include "core/explain.h"
#include "core/layout.h"
#include "core/output.h"
#include "core/run_end.h"
#include "core/sentence.h"
#include "core/shown.h"
#include "sheet/worksheet.h"

/*** File names ***/

namespace {

bool isKept(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '.' ||
         byte == '-' || byte == '_' || byte == '@' || byte == '+';
}

// Whether `name`, less any extension, is one that Windows keeps for a device.
bool isDeviceName(std::string_view name) {
  const std::string_view stem = name.substr(0, name.find('.'));
  constexpr std::string_view kDevices[] = {"con", "prn", "aux", "nul"};
  if (std::any_of(std::begin(kDevices), std::end(kDevices),
                  [stem](std::string_view device) { return stem == device; })) {
    return true;
  }
  return stem.size() == 4 && (stem.substr(0, 3) == "com" || stem.substr(0, 3) == "lpt") &&
         stem[3] >= '0' && stem[3] <= '9';
}

void putEscaped(std::string& name, unsigned char byte) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  name += '%';
  name += kHex[byte >> 4U];
  name += kHex[byte & 0xFU];
}

}  // namespace

std::string sheetFileName(std::string_view identifier) {
  std::string name;
  const bool device = isDeviceName(identifier);
  for (std::size_t at = 0; at < identifier.size(); ++at) {
    const auto byte = static_cast<unsigned char>(identifier[at]);
    const bool edgeDot = byte == '.' && (at == 0 || at + 1 == identifier.size());
    if (!isKept(byte) || edgeDot || (device && at == 0)) {
      putEscaped(name, byte);
    } else {
      name += static_cast<char>(byte);
    }
  }
  return name;
}

namespace {

/*** The draw ***/

ClassSetDrawn drawn(Roster roster, std::string_view set) {
  ClassSetDrawn drawn{std::move(roster), {}};
  drawn.variants.reserve(drawn.roster.size());
  for (std::size_t i = 0; i < drawn.roster.size(); ++i) {
    drawn.variants.push_back(drawnVariant(set, drawn.roster.student(i).identifier));
  }
  return drawn;
}

// Names on standard error, by their rows' lines, the students who drew the
// same variant, for the teacher to give one of them another.
void sayShared(const ClassSetDrawn& drawn) {
  // Each student's variant and row, in one number, to be sorted by variant.
  std::vector<std::uint64_t> byVariant;
  byVariant.reserve(drawn.variants.size());
  for (std::size_t i = 0; i < drawn.variants.size(); ++i) {
    byVariant.push_back(static_cast<std::uint64_t>(drawn.variants[i]) << 32U | i);
  }
  std::sort(byVariant.begin(), byVariant.end());
  constexpr std::uint64_t kRow = 0xFFFFFFFFU;
  for (std::size_t i = 0; i + 1 < byVariant.size(); ++i) {
    if (byVariant[i] >> 32U != byVariant[i + 1] >> 32U) continue;
    const Sentence said = Sentence()
                          << "the roster's lines " << drawn.roster.student(byVariant[i] & kRow).line
                          << " and " << drawn.roster.student(byVariant[i + 1] & kRow).line
                          << " share variant " << static_cast<std::int64_t>(byVariant[i] >> 32U);
    writeErrorLine(kTraceName, {said.text()});
  }
}

/*** Files in the folder ***/

enum class Written { Yes, There, Failed };

// Writes `file` in `folder` by `write`, whole or not at all, in binary, so
// that a set is the same file on every platform; `row` names it in what is
// said (0: assignments.csv, by its name).
template <typename Write>
Written writeFile(const char* folder, const std::string& file, std::int64_t row, Write write) {
  const std::string path = std::string(folder) + "/" + file;
  const Sentence what = row == 0 ? Sentence() << "assignments.csv"
                                 : Sentence() << "the sheet of the roster's line " << row;
  if (pathExists(path.c_str())) {
    writeErrorLine(kTraceName, {what.text(), " is there already: kept"});
    return Written::There;
  }
  int error = 0;
  if (beginOutputFile(path.c_str(), &error)) {
    setOutputBinary();
    const Console console = openStandardConsole();
    Output output(console);
    write(output);
    flushOutput(output);
    if (endOutputFile(&error)) return Written::Yes;
  }
  writeErrorLine(kTraceName, {"cannot write ", what.text(), " in ", ShownName(folder).text(), ": ",
                              openFailureReason(error == 0 ? EIO : error), "."});
  return Written::Failed;
}

void putCsvField(Output& output, std::string_view field) {
  if (field.find_first_of(",;\"\r\n") == std::string_view::npos) {
    put(output, field);
    return;
  }
  put(output, "\"");
  for (const char byte : field) put(output, byte == '"' ? "\"\"" : std::string_view(&byte, 1));
  put(output, "\"");
}

void writeAssignments(Output& output, const TraceCommand& command, const ClassSetDrawn& drawn) {
  put(output, "student,exercise,variant,method\r\n");
  for (std::size_t i = 0; i < drawn.variants.size(); ++i) {
    putCsvField(output, drawn.roster.student(i).identifier);
    TextLine(output) << "," << command.classSet.like << "," << drawn.variants[i] << ","
                     << methodName(command.method) << "\r\n";
    paceOutput(output);
  }
}

}  // namespace

/*** The set ***/

namespace {

// The room of an identifier on its sheet's line "student: ID # answer
// key", in characters, so that the line fits 79 columns.
constexpr std::size_t kIdentifierRoom = 79 - std::string_view("student:  # answer key").size();

// Whether the sheet reader reads `identifier` back, whole, from a line
// "student: ID" (see sheet/reader.h): no word of it begins with # and
// starts a note, and its line fits. What is wrong, or empty.
std::string_view notWrittenBack(std::string_view identifier) {
  constexpr std::string_view kBeforeAWord[] = {
      " ", "\t", ",", ":", "\xC2\xA0", "\xE2\x80\x87", "\xE2\x80\xAF", "\xE3\x80\x80"};
  for (std::size_t at = identifier.find('#'); at != std::string_view::npos;
       at = identifier.find('#', at + 1)) {
    const std::string_view before = identifier.substr(0, at);
    if (at == 0 || std::any_of(std::begin(kBeforeAWord), std::end(kBeforeAWord),
                               [before](std::string_view blank) {
                                 return before.size() >= blank.size() &&
                                        before.substr(before.size() - blank.size()) == blank;
                               })) {
      return "has a word that begins with #, which a sheet takes for a note";
    }
  }
  const auto characters =
      static_cast<std::size_t>(std::count_if(identifier.begin(), identifier.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
      }));
  static_assert(kIdentifierRoom == 57, "the room said");
  if (characters > kIdentifierRoom) return "is longer than the 57 characters a sheet's line has";
  return {};
}

// The roster read and its variants drawn; false after the line that says
// why the roster cannot be used.
bool readClass(const TraceCommand::ClassSet& set, ClassSetDrawn* classSet) {
  Roster roster;
  std::string problem;
  int error = 0;
  if (!readRoster(set.roster, set.idColumn, &roster, &problem, &error)) {
    if (problem.empty()) {
      writeCannotOpen(kTraceName, set.roster, error);
    } else {
      writeErrorLine(kTraceName, {problem});
    }
    return false;
  }
  for (std::size_t i = 0; i < roster.size(); ++i) {
    const RosterStudent student = roster.student(i);
    const std::string_view wrong = notWrittenBack(student.identifier);
    if (wrong.empty()) continue;
    writeErrorLine(
        kTraceName,
        {(Sentence() << "the identifier on the roster's line " << student.line << " ").text(),
         wrong});
    return false;
  }
  *classSet = drawn(std::move(roster), set.name);
  return true;
}

// What became of the files so far, and the status it makes: the first
// file that cannot be written leaves nothing written, for the folder
// cannot be written in.
struct Outcome {
  int status = 0;
  bool anyWritten = false;

  // Whether to go on.
  bool take(Written written) {
    if (written == Written::Yes) anyWritten = true;
    if (written == Written::There) status = 1;
    if (written == Written::Failed) status = anyWritten ? 1 : 2;
    return written != Written::Failed;
  }
};

// Each student's text sheet, in the folder; false once one cannot be
// written.
bool writeSheets(const TraceCommand& command, const ClassSetDrawn& classSet, Outcome& outcome) {
  const TraceCommand::ClassSet& set = command.classSet;
  const bool filledIn = command.sheet == TraceCommand::Sheet::AnswerKey;
  for (std::size_t i = 0; i < classSet.variants.size(); ++i) {
    const RosterStudent student = classSet.roster.student(i);
    const SheetFor sheetFor{student.identifier, student.name, set.name};
    const Written written = writeFile(
        set.folder, sheetFileName(student.identifier) + ".txt", student.line, [&](Output& output) {
          writeSheet(output, set.like, classSet.variants[i], command.method, filledIn, &sheetFor);
        });
    if (!outcome.take(written)) return false;
  }
  return true;
}

}  // namespace

int runClassSet(const TraceCommand& command, ClassPageWriter writePage) {
  const TraceCommand::ClassSet& set = command.classSet;
  ClassSetDrawn classSet;
  if (!readClass(set, &classSet)) return 2;
  sayShared(classSet);
  int error = 0;
  if (set.folder != nullptr && !makeFolder(set.folder, &error)) {
    writeErrorLine(kTraceName,
                   {"cannot make the folder ", ShownName(set.folder).text(), ": ",
                    error == ENOTDIR ? "a file has its name" : openFailureReason(error), "."});
    return 2;
  }
  Outcome outcome;
  if (command.page) {
    if (!beginWritingTo(kTraceName, command.output)) return 1;
    const Console console = openStandardConsole();
    Output output(console);
    writePage(output, command, classSet);
    flushOutput(output);
    const int status =
        endWritingTo(kTraceName, command.output, reportIfUnwritten(console, kTraceName, output));
    if (status != 0) return status;
  } else if (!writeSheets(command, classSet, outcome)) {
    return outcome.status;
  }
  if (set.folder != nullptr) {
    static_cast<void>(outcome.take(writeFile(set.folder, "assignments.csv", 0, [&](Output& output) {
      writeAssignments(output, command, classSet);
    })));
  }
  return outcome.status;
}
