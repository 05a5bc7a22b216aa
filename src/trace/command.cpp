// hashprobe-trace: its command line (see trace/command.h).

#include "trace/command.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/exercise.h"

namespace {

// Turns the arguments into one TraceCommand. They are read one at a time, takeOption stores what
// each option says, and wellFormed judges the combination only after the last one, so options may
// come in any order. A misuse replaces the whole command with one that carries its message, and
// --help and --version replace it too and end the reading. Row numbers the entries of kOptions,
// and takeOption switches on those numbers, so both lists must keep the same order.
enum Row : std::size_t {
  kHtml,
  kPractice,
  kExercise,
  kVariant,
  kMethod,
  kWorksheet,
  kAnswerKey,
  kPaper,
  kOperations,
  kTask,
  kRoster,
  kId,
  kSet,
  kLike,
  kOut,
  kOutput,
  kHelp,
  kVersion
};

// --task, for one, is entry 9 here, counting from 0, and kTask is 9. A new option needs its place
// in both lists and a case in takeOption, whose default would otherwise answer it as --version.
constexpr Option kOptions[] = {
    {"--html", "",
     "write the run as a web page (HTML) to look at in a browser;\n"
     "the answers come from FILE, or from a file or a pipe",
     false},
    {"--practice", "", "before every attempt, ask which slot it probes, and check\nthe answer",
     false},
    {"--exercise", "N",
     "take the table size and the keys from exercise N (1 to\n"
     "999999999) rather than from the answers",
     false},
    {"--variant", "V",
     "with --exercise: take them from its variant V (0 to 999999),\n"
     "of equal work, with keys of its own; 0 is the exercise",
     false},
    {"--method", "M",
     "answer every option with method M, linear or quadratic;\n"
     "with --exercise and no --practice, nothing is read: the run\n"
     "is the exercise's worked solution",
     false},
    {"--worksheet", "",
     "with --exercise and --method: write the exercise's sheet,\n"
     "to fill in and mark with hashprobe-mark (--html: to print)",
     false},
    {"--answer-key", "", "the same sheet, filled in", false},
    {"--paper", "SIZE",
     "with --html: the paper that the page is made to print on,\n"
     "a4 or letter (the default)",
     false},
    {"--operations", "",
     "with --method: read a table size, then operations (insert,\n"
     "delete, search) on keys, and show every probe of their\n"
     "searches, deleted keys leaving tombstones; with --exercise N\n"
     "and a sheet, operations exercise N's",
     false},
    {"--task", "FILE",
     "with --worksheet, --answer-key or --practice: a teacher's own\n"
     "task in place of an exercise: a table size, then the keys (or,\n"
     "with --operations, operations and their keys)",
     false},
    {"--roster", "FILE",
     "with --worksheet or --answer-key and --method: a sheet for\n"
     "each student of the class in the roster FILE (CSV), each of\n"
     "their own variant of exercise --like N",
     false},
    {"--id", "COLUMN",
     "with --roster: the roster's column that identifies a student\n"
     "(default: email, Email address, username, ..., id)",
     false},
    {"--set", "NAME",
     "with --roster: the class set's name, which with a student's\n"
     "identifier draws their variant",
     false},
    {"--like", "N", "with --roster: the exercise whose variants the set holds", false},
    {"--out", "FOLDER",
     "with --roster: write a sheet ID.txt for each student and\n"
     "assignments.csv in FOLDER (--html: assignments.csv alone)",
     false},
    kOutputOption,
    kHelpOption,
    kVersionOption,
};

// The values are given by position, so they must follow the order of TraceCommand's fields. An
// exercise or --like number of 0 means not given, as exercises start at 1, and null means the same
// for words. Linear and Letter count as chosen by the user only once methodGiven or paperGiven is
// set.
TraceCommand actionOnly(TraceCommand::Action action) {
  return {action,
          nullptr,
          false,
          false,
          0,
          false,
          0,
          false,
          Probing::Linear,
          TraceCommand::Sheet::None,
          false,
          Paper::Letter,
          nullptr,
          nullptr,
          nullptr,
          false,
          nullptr,
          {nullptr, nullptr, nullptr, 0, nullptr}};
}

// Starts from a blank command, so no option read earlier survives in a misuse. The message comes
// in two parts, fixed words and the word they are about, as "unknown option " and the option; the
// second is empty when the first says it all.
TraceCommand misused(const char* misuse, const char* argument) {
  TraceCommand command = actionOnly(TraceCommand::Action::Misused);
  command.misuse = misuse;
  command.argument = argument;
  return command;
}

// An --operations command whose options go with it, or the misuse of one
// that does not.
TraceCommand operationsWellFormed(const TraceCommand& command) {
  if (!command.methodGiven) return misused("--operations needs --method M", "");
  if (command.page && command.practice) {
    return misused("--practice --operations does not go with ", "--html");
  }
  // Practice asks about operations that must come from somewhere, so either source will do: an
  // exercise number or a task file.
  if (command.practice && command.exercise == 0 && command.task == nullptr) {
    return misused("--practice --operations needs --exercise N or --task FILE", "");
  }
  // The flag is tested, not the number, because --variant 0 is a valid choice.
  if (command.variantGiven) return misused("--operations does not go with ", "--variant");
  if (command.classSet.roster != nullptr) {
    return misused("--operations does not go with ", "--roster");
  }
  return command;
}

// A class set's options, which go with --roster alone, or their misuse.
const char* classSetMisuse(const TraceCommand& command) {
  const TraceCommand::ClassSet& set = command.classSet;
  // Without a roster this branch always returns, either the first stray option's message or null,
  // so the checks below can count on a roster being there.
  if (set.roster == nullptr) {
    if (set.idColumn != nullptr) return "--id needs --roster FILE";
    if (set.name != nullptr) return "--set needs --roster FILE";
    if (set.like != 0) return "--like needs --roster FILE";
    if (set.folder != nullptr) return "--out needs --roster FILE";
    return nullptr;
  }
  if (command.sheet == TraceCommand::Sheet::None) {
    return "--roster needs --worksheet or --answer-key";
  }
  if (set.name == nullptr) return "--roster needs --set NAME";
  // The exercise comes from --like and each student's variant from the draw, so a number given for
  // either here would compete with them.
  if (command.exercise != 0 || command.variantGiven) {
    return "--roster goes with --like N, not --exercise or --variant";
  }
  if (set.like == 0 || !command.methodGiven) return "--roster needs --like N and --method M";
  // With --html the folder may be left out, since the page goes to the output. Text sheets are one
  // file a student and have nowhere else to go.
  if (!command.page && set.folder == nullptr) return "--roster needs --out FOLDER, or --html";
  if (!command.page && command.output != nullptr) {
    return "-o goes with --html: the sheets go to --out FOLDER";
  }
  return nullptr;
}

// --task FILE's misuse with the options that do not go with it, or null.
const char* taskMisuse(const TraceCommand& command) {
  if (command.task == nullptr) return nullptr;
  if (command.exercise != 0) return "--task does not go with --exercise";
  if (command.variantGiven) return "--task does not go with --variant";
  if (command.classSet.roster != nullptr) return "--task does not go with --roster";
  if (command.sheet == TraceCommand::Sheet::None && !command.practice) {
    return "--task goes with --worksheet, --answer-key or --practice";
  }
  // Past the check above, a command without a sheet is a practice run, so this refuses --task
  // --practice --html while --task --worksheet --html passes.
  if (command.page && command.sheet == TraceCommand::Sheet::None) {
    return "--task does not go with --html";
  }
  return nullptr;
}

// A command whose options go together, or the misuse of those that do not.
TraceCommand wellFormed(const TraceCommand& command, const char* sheetWord) {
  // The first misuse found is the one reported, so the order of the checks decides the message:
  // --task F --exercise 3 --paper a4 is told about --task and --exercise, not about --paper.
  if (const char* const misuse = taskMisuse(command)) return misused(misuse, "");
  if (const char* const misuse = classSetMisuse(command)) return misused(misuse, "");
  if (command.paperGiven && !command.page) return misused("--paper needs --html", "");
  // Only a misuse returns from here; a sound --operations command still has to pass the common
  // checks below.
  if (command.operations) {
    const TraceCommand checked = operationsWellFormed(command);
    if (checked.action == TraceCommand::Action::Misused) return checked;
  }
  if (command.variantGiven && command.exercise == 0) {
    return misused("--variant needs --exercise N", "");
  }
  // A class set is left out because classSetMisuse has already required its own source, --like,
  // and its method; its exercise is 0 by rule and would fail here.
  if (command.sheet != TraceCommand::Sheet::None && command.classSet.roster == nullptr) {
    if ((command.exercise == 0 && command.task == nullptr) || !command.methodGiven) {
      return misused(command.sheet == TraceCommand::Sheet::Worksheet
                         ? "--worksheet needs --exercise N or --task FILE, and --method M"
                         : "--answer-key needs --exercise N or --task FILE, and --method M",
                     "");
    }
  }
  if (command.sheet != TraceCommand::Sheet::None) {
    // sheetWord is not null here, as takeOption sets it together with the sheet, and the message
    // names the option just as it was typed.
    if (command.practice) return misused("--practice does not go with ", sheetWord);
    if (command.file != nullptr) {
      return misused("a sheet is written from no answer file: ", command.file);
    }
  }
  // Asked after the sheet checks, so a sheet with a file gets the message about sheets.
  if (command.file != nullptr && isWorkedSolution(command)) {
    return misused("--exercise and --method read no file; --practice does: ", command.file);
  }
  return command;
}

}  // namespace

// The number of options is worked out from the table, so a new entry needs no count changed here.
const CommandLine kTraceCommandLine{
    kTraceName, "[FILE]",
    "Runs the hashprobe dialogue and shows every probe: its arithmetic, its\n"
    "outcome and the table after each key. The answers are read from FILE, or\n"
    "from standard input when FILE is - or not given.\n",
    kOptions, sizeof kOptions / sizeof kOptions[0]};

namespace {

// Where the option `row` that takes a word keeps it: --task FILE, or a
// class set's --roster, --id, --set or --out.
const char** wordOption(TraceCommand& command, std::size_t row) {
  // Gives the address of the field, for readWordOption to fill. The default stands for --out, so a
  // further option that takes a word needs a case here as well as in takeOption.
  switch (row) {
    case kTask:
      return &command.task;
    case kRoster:
      return &command.classSet.roster;
    case kId:
      return &command.classSet.idColumn;
    case kSet:
      return &command.classSet.name;
    default:
      return &command.classSet.folder;
  }
}

// --like N: exercise N, as --exercise takes it.
bool readLikeOption(const Argument& argument, std::int32_t* like, Misuse* misuse) {
  // A number already stored means a second --like, which is refused even when it repeats the same
  // exercise.
  if (*like != 0) {
    *misuse = {"one exercise at most: ", argument.word};
    return false;
  }
  *like = exerciseNumber(argument.value);
  // 0 from exerciseNumber marks a value it does not accept, so a refused value leaves the field as
  // if --like had not been given.
  if (*like != 0) return true;
  *misuse = {"--like takes an exercise from 1 to 999999999: ", argument.value};
  return false;
}

// Takes the option `argument` into the command; false, with the command
// made the misuse, when it cannot be taken, or made --help's or --version's.
bool takeOption(const Argument& argument, TraceCommand& command, const char** sheetWord) {
  // Filled by the read functions when they refuse an argument; each such case breaks out of the
  // switch to the shared ending, which makes it the command.
  Misuse misuse{};
  switch (argument.option) {
    case kHtml:
      command.page = true;
      return true;
    case kPractice:
      command.practice = true;
      return true;
    case kExercise:
      if (readExerciseOption(argument, &command.exercise, &misuse)) return true;
      break;
    case kVariant:
      if (readVariantOption(argument, &command.variantGiven, &command.variant, &misuse)) {
        return true;
      }
      break;
    case kMethod:
      if (readMethodOption(argument, &command.methodGiven, &command.method, &misuse)) return true;
      break;
    case kWorksheet:
    case kAnswerKey:
      // Catches the same option given twice as well as one of each.
      if (command.sheet != TraceCommand::Sheet::None) {
        command = misused("one sheet at most: ", argument.word);
        return false;
      }
      command.sheet = argument.option == kWorksheet ? TraceCommand::Sheet::Worksheet
                                                    : TraceCommand::Sheet::AnswerKey;
      *sheetWord = argument.word;
      return true;
    case kPaper:
      if (readPaperOption(argument, &command.paperGiven, &command.paper, &misuse)) return true;
      break;
    case kOperations:
      command.operations = true;
      return true;
    case kTask:
    case kRoster:
    case kId:
    case kSet:
    case kOut:
      if (readWordOption(argument, wordOption(command, argument.option), &misuse)) return true;
      break;
    case kLike:
      if (readLikeOption(argument, &command.classSet.like, &misuse)) return true;
      break;
    case kOutput:
      if (readOutputOption(argument, &command.output, &misuse)) return true;
      break;
    // Whatever was read before is dropped and nothing after it is looked at: --help --bogus shows
    // the help, while --bogus --help is a misuse.
    case kHelp:
      command = actionOnly(TraceCommand::Action::Help);
      return false;
    default:
      command = actionOnly(TraceCommand::Action::Version);
      return false;
  }
  command = misused(misuse.what, misuse.argument);
  return false;
}

}  // namespace

TraceCommand readTraceCommand(const Arguments& arguments) {
  TraceCommand command = actionOnly(TraceCommand::Action::Run);
  bool fileGiven = false;
  const char* sheetWord = nullptr;  // --worksheet or --answer-key, as given
  ArgumentReader reader(kTraceCommandLine, arguments);
  for (Argument argument = reader.next(); argument.kind != Argument::Kind::End;
       argument = reader.next()) {
    if (argument.kind == Argument::Kind::Unknown) return misused("unknown option ", argument.word);
    if (argument.kind == Argument::Kind::Operand || argument.kind == Argument::Kind::NoMatch ||
        argument.kind == Argument::Kind::StandardInput) {
      // A flag of its own is needed because command.file is null both for "-" and for no file at
      // all; with it, "- answers.txt" is refused as two files.
      if (fileGiven) return misused("one answer file at most: ", argument.word);
      fileGiven = true;
      command.file = argument.kind == Argument::Kind::StandardInput ? nullptr : argument.word;
      continue;
    }
    // False means the command is already final, a misuse, the help or the version, so it skips
    // wellFormed, whose checks are for a run.
    if (!takeOption(argument, command, &sheetWord)) return command;
  }
  return wellFormed(command, sheetWord);
}
