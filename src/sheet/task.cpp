// hashprobe: a teacher's own task (see sheet/task.h).

#include "sheet/task.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core/command_line.h"
#include "core/console.h"
#include "core/explain.h"
#include "core/hashtable.h"
#include "core/output.h"
#include "core/reader.h"
#include "core/shown.h"

// Reads a teacher's task from a file, writes it as one line of a sheet and reads such a line back.
// readTaskFile opens the file for readTask, which passes each word to takeWord and through it each
// key to takeKey; TaskReading carries the state from word to word, and the first refusal ends the
// reading. putTaskLine produces the line both for taskLine and for the width check, so the two
// cannot differ. The functions at the end turn a task into the forms that the rest of the program
// uses.
bool operator==(const Task& one, const Task& other) {
  // Just the first count operations of each are compared. Given both ranges' ends, std::equal is
  // false for different lengths, so the counts need no test of their own.
  return one.ofOperations == other.ofOperations && one.size == other.size &&
         std::equal(one.operations, one.operations + one.count, other.operations,
                    other.operations + other.count, [](const Operation& a, const Operation& b) {
                      return a.verb == b.verb && a.key == b.key;
                    });
}

/*** Its line ***/

namespace {

// Puts the task's line, piece by piece, into `put`.
template <typename Put>
void putTaskLine(const Task& task, Probing method, Put put) {
  // One buffer serves every number, so put must use or copy a piece before the next number is
  // formatted.
  char number[kLongestNumber];
  const auto numberText = [&number](std::int64_t value) {
    return std::string_view(number, static_cast<std::size_t>(formatNumber(number, value) - number));
  };
  put(kSheetTask);
  put(" ");
  put(numberText(task.size));
  put(" ");
  put(methodName(method));
  put(":");
  for (std::int32_t i = 0; i < task.count; ++i) {
    const Operation& operation = task.operations[i];
    // A verb is written only where it changes: insert 48, insert 70, delete 70 becomes " insert 48
    // 70; delete 70". The semicolon directly follows the key before it, and readTaskLine relies on
    // that.
    const bool newVerb = i == 0 || operation.verb != task.operations[i - 1].verb;
    if (task.ofOperations && newVerb) {
      put(i == 0 ? " " : "; ");
      put(verbName(operation.verb));
    }
    put(" ");
    put(numberText(operation.key));
  }
}

// How wide the task's line is, set with `method`.
std::size_t taskLineWidth(const Task& task, Probing method) {
  // Adds up the pieces without building the line, so a task can be measured before a Sentence has
  // to hold it.
  std::size_t width = 0;
  putTaskLine(task, method, [&width](std::string_view piece) { width += piece.size(); });
  return width;
}

}  // namespace

Sentence taskLine(const Task& task, Probing method) {
  Sentence line;
  putTaskLine(task, method, [&line](std::string_view piece) { line << piece; });
  return line;
}

static_assert(sizeof(Sentence) > kWidth + 1, "a task's line fits a sentence");

/*** The file ***/

namespace {

constexpr std::string_view kSizeWanted = "a table size, 1 to 20,";
// The messages spell these limits out in words, so a change to either constant stops the build
// until the wording follows.
static_assert(kTableCapacity == 20, "the size wanted, as said");
static_assert(kLineKept == 4096, "what is kept of a line, as said");

// A word of the file as a refusal shows it, by the rule (core/shown.h).
Sentence shownWordOf(std::string_view word) {
  char shown[kMostShownPerByte * 16 + kCutMarker.size()];
  const char* const end = formatShownCut(shown, word, 16);
  return Sentence() << std::string_view(shown, static_cast<std::size_t>(end - shown));
}

// What must outlast a single word. The task and the refusal are the caller's own, so a refused
// reading leaves the keys taken so far in the caller's task. The verb starts as Insert, so keys
// with no verb before them are stored as inserts.
struct TaskReading {
  Task& task;
  TaskRefusal& refusal;
  Probing method;  // whose line the task's is measured by
  bool sized = false;
  bool verbGiven = false;  // of operations: a verb has come, for the keys after it
  Verb verb = Verb::Insert;
};

Sentence tooLong() {
  return Sentence() << "too long for its sheet's line of " << static_cast<std::int64_t>(kWidth)
                    << " columns";
}

// Returns false in every case, so that a caller can record the reason and give up in one
// statement.
bool refuse(TaskReading& reading, std::int64_t line, const Sentence& what) {
  reading.refusal = {line, what};
  return false;
}

bool takeKey(TaskReading& reading, std::int64_t line, std::int32_t key) {
  Task& task = reading.task;
  if (task.ofOperations && !reading.verbGiven) {
    return refuse(reading, line,
                  Sentence() << "key " << key << " before any insert, delete or search");
  }
  if (!task.ofOperations) {
    const Operation* const begin = task.operations;
    // Tested before the count, so a repeated key in a full table is reported as a repeat and not
    // as one key too many.
    if (std::any_of(begin, begin + task.count,
                    [key](const Operation& o) { return o.key == key; })) {
      return refuse(reading, line, Sentence() << "key " << key << " twice");
    }
    if (task.count == task.size) {
      return refuse(reading, line,
                    Sentence() << "more keys than the table's " << task.size << " slots");
    }
  }
  if (task.ofOperations && task.count == kMostExerciseOperations) {
    return refuse(
        reading, line,
        Sentence() << "more than the " << kMostExerciseOperations << " operations a task may have");
  }
  // The checks above keep this within the array: inserts stop at task.size, which takeWord holds
  // to kTableCapacity, and operations at kMostExerciseOperations, which task.h asserts is no
  // larger than the array.
  task.operations[task.count++] = {reading.verb, key};
  // Measured with the new key already in place, so the refusal names the line of the file whose
  // key made the task too wide.
  if (taskLineWidth(task, reading.method) > kWidth) {
    return refuse(reading, line, tooLong());
  }
  return true;
}

bool takeWord(TaskReading& reading, std::int64_t line, std::string_view text) {
  const Word word = wordOfText(text);
  // The first word of the file can only be the size; the same number later on is a key.
  if (!reading.sized) {
    if (word.kind != WordKind::Number || word.value < 1 || word.value > kTableCapacity) {
      return refuse(reading, line,
                    Sentence() << kSizeWanted << " first, not " << shownWordOf(text));
    }
    reading.task.size = word.value;
    reading.sized = true;
    return true;
  }
  // A negative number is no key: it goes on to verbOfWord like any other word.
  if (word.kind == WordKind::Number && word.value >= 0) return takeKey(reading, line, word.value);
  Verb verb = Verb::Insert;
  if (!verbOfWord(text, &verb)) {
    return refuse(reading, line, Sentence() << "no key and no operation: " << shownWordOf(text));
  }
  if (!reading.task.ofOperations && verb != Verb::Insert) {
    return refuse(reading, line, Sentence() << verbName(verb) << " needs --operations");
  }
  reading.verb = verb;
  reading.verbGiven = true;
  return true;
}

}  // namespace

bool readTask(const Console& input, bool ofOperations, Probing method, Task& task,
              TaskRefusal& refusal) {
  // Being static, the line is shared by all calls, so two readings must not run at the same time.
  static SheetLine line;  // off the stack, as the marker's
  task = Task{};
  task.ofOperations = ofOperations;
  TaskReading reading{task, refusal, method};
  SheetReader reader(input);
  while (reader.next(line)) {
    if (line.longer) {
      return refuse(reading, line.number, Sentence() << "the line is longer than 4,096 bytes");
    }
    for (std::size_t i = 0; i < line.wordCount; ++i) {
      // wordCount can go past the words that are kept, and word(i) must not be asked for one
      // beyond them. The words before this have been taken by now, so a fault in one of them is
      // reported first.
      if (i == kWordsKept) {
        return refuse(reading, line.number, tooLong());
      }
      if (!takeWord(reading, line.number, line.word(i))) return false;
    }
  }
  // These tests come before those for a missing size or key, since a file that could not be read
  // would otherwise be reported as an empty one.
  if (reader.readError() != 0) {
    return refuse(
        reading, 0,
        Sentence() << "cannot read: "
                   << std::string_view(openFailureReason(reader.readError())).substr(0, 120));
  }
  if (reader.sawNul()) {
    return refuse(reading, 0, Sentence() << "it holds a NUL byte: save it as text");
  }
  if (!reading.sized) {
    return refuse(reading, 0, Sentence() << "no task: " << kSizeWanted << " comes first");
  }
  if (task.count == 0) return refuse(reading, 0, Sentence() << "no key after the table size");
  return true;
}

/*** The file named ***/

bool readTaskFile(std::string_view program, const char* file, bool ofOperations, Probing method,
                  Task& task) {
  InputFile input;
  int error = 0;
  if (!openInputFile(file, &input, &error)) {
    writeCannotOpen(program, file, error);
    return false;
  }
  const Console console = openStandardConsole(&input);
  TaskRefusal refusal{0, {}};
  const bool read = readTask(console, ofOperations, method, task, refusal);
  // The console reads through input, so it is closed only after readTask is done, and before the
  // result is looked at, so that both outcomes close it.
  closeInputFile(input);
  if (read) return true;
  const ShownName name(file);
  if (refusal.line == 0) {
    writeErrorLine(program, {name.text(), ": ", refusal.what.text(), "."});
  } else {
    writeErrorLine(program, {name.text(), ", line ", (Sentence() << refusal.line).text(), ": ",
                             refusal.what.text(), "."});
  }
  return false;
}

/*** Read back from the sheet ***/

namespace {

// A key of a task's line, or a key whose ";" ends its verb's keys: false
// when it is none, or one more than its task may hold.
bool takeLineKey(Task& task, std::string_view text, Verb verb) {
  // Keeps the limits of takeKey, but gives no reason when it fails and does not measure the line's
  // width.
  const Word key = wordOfText(text);
  if (key.kind != WordKind::Number || key.value < 0) return false;
  if (task.ofOperations) {
    if (task.count == kMostExerciseOperations) return false;
  } else {
    const Operation* const begin = task.operations;
    if (task.count == task.size ||
        std::any_of(begin, begin + task.count,
                    [&key](const Operation& o) { return o.key == key.value; })) {
      return false;
    }
  }
  task.operations[task.count++] = {verb, key.value};
  return true;
}

}  // namespace

bool readTaskLine(const SheetLine& line, Task& task, Probing* method) {
  task = Task{};
  // The colon counts as a word of its own: "task 13 linear: 48" is five words, the fewest a task
  // can have. A line with more words than were kept is refused, as its end is lost.
  if (line.wordCount < 5 || line.wordCount > line.wordsKept() || line.word(3) != ":") return false;
  const Word size = wordOfText(line.word(1));
  if (size.kind != WordKind::Number || size.value < 1 || size.value > kTableCapacity) return false;
  task.size = size.value;
  // The method is stored before the keys are read, so it may have changed even when the result is
  // false, as may the task.
  if (isKeyword(line.word(2), methodName(Probing::Linear))) {
    *method = Probing::Linear;
  } else if (isKeyword(line.word(2), methodName(Probing::Quadratic))) {
    *method = Probing::Quadratic;
  } else {
    return false;
  }
  Verb verb = Verb::Insert;
  // The first word after the colon decides the kind of task. The loop starts at that same word, so
  // a verb here is read again as the first one wanted.
  task.ofOperations = verbOfWord(line.word(4), &verb);
  // Of operations: a verb, then its keys, the last of them before the
  // next verb ended by ";".
  bool verbWanted = task.ofOperations;
  bool keyWanted = true;  // none since the last verb
  for (std::size_t i = 4; i < line.wordCount; ++i) {
    std::string_view word = line.word(i);
    if (verbWanted) {
      if (!verbOfWord(word, &verb)) return false;
      verbWanted = false;
      keyWanted = true;
      continue;
    }
    // In "insert 48 70; delete 70" the word "70;" gives key 70 and makes the next word have to be
    // a verb. Without the semicolon, "delete" would be taken for a key and refused.
    if (task.ofOperations && word.size() > 1 && word.back() == ';') {
      word.remove_suffix(1);
      verbWanted = true;
    }
    if (!takeLineKey(task, word, verb)) return false;
    keyWanted = false;
  }
  // Refuses a line that ends in a verb without a key, or in a semicolon with no verb after it.
  return !keyWanted && !verbWanted;
}

GivenAnswers taskSet(const Task& task, Probing method) {
  GivenAnswers set{};
  set.tableGiven = true;
  set.size = task.size;
  set.count = task.count;
  // The verbs are dropped here, so the result stands for the task only when it is of inserts
  // alone.
  for (std::int32_t i = 0; i < task.count; ++i) set.keys[i] = task.operations[i].key;
  set.methodGiven = true;
  set.method = method;
  return set;
}

OperationsTask operationsTaskOf(const Task& task, Probing method) {
  // The number 0 marks a teacher's own task, by which operationsSheetLine tells it from a numbered
  // exercise.
  OperationsTask set{0, method, {task.size, task.count, {}}};
  std::copy(task.operations, task.operations + task.count, set.exercise.operations);
  return set;
}

Sentence operationsSheetLine(const OperationsTask& task) {
  if (task.number != 0) return operationsExerciseLine(task.number, task.method);
  // Marked as of operations even if all are inserts, so that the line names its verbs and is read
  // back as the same kind of task.
  Task named{true, task.exercise.size, task.exercise.count, {}};
  std::copy(task.exercise.operations, task.exercise.operations + task.exercise.count,
            named.operations);
  return taskLine(named, task.method);
}

TaskSentence::TaskSentence(const GivenAnswers& given) {
  // Copies to the end of what is written and moves size_ along, with no check of the room: text_
  // is sized for kTableCapacity keys, so given.count must not exceed that.
  const auto append = [this](std::string_view text) {
    size_ = static_cast<std::size_t>(std::copy(text.begin(), text.end(), text_ + size_) - text_);
  };
  append("Task: insert the keys ");
  for (std::int32_t i = 0; i < given.count; ++i) {
    if (i > 0) append(", ");
    size_ = static_cast<std::size_t>(formatNumber(text_ + size_, given.keys[i]) - text_);
  }
  append(" in this order into a table of ");
  append(plural(given.size, "slot", "slots").text());
  if (!given.methodGiven) {
    append(", choosing linear or quadratic probing at every attempt.");
  } else {
    append(given.method == Probing::Linear ? ", by linear probing." : ", by quadratic probing.");
  }
}
