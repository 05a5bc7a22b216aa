// hashprobe-mark: an operations sheet marked (see mark/operations_marking.h).

#include "mark/operations_marking.h"

#include <algorithm>

#include "core/explain.h"
#include "core/hashtable.h"
#include "core/operations_slips.h"
#include "core/probing.h"
#include "core/reader.h"
#include "mark/key_marking.h"

namespace {

/*** An operation's line ***/

// "delete 70": an operation as a mistake names it.
Sentence operationName(const Operation& operation) {
  return Sentence() << verbName(operation.verb) << " " << operation.key;
}

// Both bounds are needed: `count` may be larger than the number of words that the array keeps.
bool isWord(const SlotWords& words, std::size_t at, std::string_view word) {
  return at < words.count && at < std::size(words.words) && isKeyword(words.words[at].text(), word);
}

// Where a line's last words begin, at `at`: how many words they take
// ("not found", "into 5": 2), or 0 when no last word begins there.
std::size_t lastWordsAt(const SlotWords& words, std::size_t at, LastWord* said,
                        std::int32_t* slot) {
  // Tested before the single words, where "not" alone would match and leave "found" over as a word
  // too many.
  if (isWord(words, at, kSheetNot) && isWord(words, at + 1, kSheetFound)) {
    *said = LastWord::NotFound;
    return 2;
  }
  if (isWord(words, at, kSheetInto)) {
    *said = LastWord::Into;
    // Without a readable number the slot is -1, which equals no slot of an answer. A word after
    // "into" is still taken with it, so that it is not said again as one word too many.
    const bool number = at + 1 < words.count && at + 1 < std::size(words.words) &&
                        words.words[at + 1].kind == SheetWord::Kind::Number;
    *slot = number ? words.words[at + 1].number : -1;
    return at + 1 < words.count ? 2 : 1;
  }
  // "not" alone is accepted as "not found", and takes one word.
  const std::pair<std::string_view, LastWord> single[] = {{kSheetFound, LastWord::Found},
                                                          {kSheetAlready, LastWord::Already},
                                                          {kSheetNone, LastWord::None},
                                                          {kSheetNot, LastWord::NotFound}};
  for (const auto& [word, last] : single) {
    if (isWord(words, at, word)) {
      *said = last;
      return 1;
    }
  }
  return 0;
}

// A line that ends, with its last words or without, after `given` of the
// answer's probes: the slip of stopping there, said.
void noteCutShort(OperationsToMark& marking, const Operation& operation,
                  const OperationAnswer& done, std::size_t given, LastWord said,
                  const SlotWords& words) {
  SheetMark& mark = *marking.mark;
  // With nothing given, the first probe only keeps the index in range; each use of it below asks
  // for `given` above 0.
  const Probe& stoppedAt = done.probes[given == 0 ? 0 : given - 1];
  Said line;
  line << operationName(operation) << ": ";
  const bool insert = operation.verb == Verb::Insert;
  // An insert that ends with no last word, or with "into", claims that the key was stored where
  // the line stops.
  const bool stored = insert && (said == LastWord::Nothing || said == LastWord::Into);
  // Where the answer probes slots 0, 3 and 5 and slot 3 is a tombstone, "0 3 not found" gives 2
  // slots and stops at slot 3: StopAtTombstone. An insert that ends there as stored is
  // StoreTooSoon.
  if (given > 0 && stoppedAt.held == kTombstone && (said == LastWord::NotFound || stored)) {
    const ChoiceSlip slip = stored ? ChoiceSlip::StoreTooSoon : ChoiceSlip::StopAtTombstone;
    line << (stored ? "stored" : "not found") << " at slot " << stoppedAt.slot
         << slipReason(slip, operation.key, -1);
    note(mark, stored ? SheetSlip::StoreTooSoon : SheetSlip::StopAtTombstone, words.line, line);
    return;
  }
  // A `held` of 0 or more is a key, and finding another key in a slot does not show that this one
  // is absent.
  if (given > 0 && stoppedAt.held >= 0 && said == LastWord::NotFound) {
    line << "not found at slot " << stoppedAt.slot
         << slipReason(ChoiceSlip::StopAtAnotherKey, operation.key, -1);
    note(mark, SheetSlip::StopAtAnotherKey, words.line, line);
    return;
  }
  const auto last = static_cast<std::int64_t>(done.probeCount) - 1;
  const auto first = static_cast<std::int64_t>(given);
  // Attempts count from 0, so `given` is also the first one missing. Of 5 probes, 4 given say
  // "attempt 4 is missing", 3 given say "attempts 3 and 4", and 2 given say "attempts 2 to 4".
  if (first == last) {
    line << "attempt " << last << " is missing";
  } else {
    line << "attempts " << first << (first + 1 == last ? " and " : " to ") << last
         << " are missing";
  }
  note(mark, SheetSlip::MissingAttempt, words.line, line);
}

// What is wrong with the last words `said` (and `slot`, of "into"), not
// the answer's: "\"already\", not \"into 1\": 31 is not in the table".
Sentence wrongLastWords(const Operation& operation, const OperationAnswer& done, LastWord said,
                        std::int32_t slot) {
  const Probe& last = done.probes[done.probeCount - 1];
  Sentence line;
  const Sentence right = lastWords(done);
  if (said == LastWord::Nothing) {
    line << "\"" << right << "\" is missing after slot " << last.slot;
  } else {
    // An answer made up of the last words alone, so that the sheet's words are put in the same
    // form as the right ones.
    line << "\"" << lastWords({0, {}, said, slot}) << "\", not ";
    if (done.last == LastWord::Nothing) {
      line << "stored in slot " << done.slot;
    } else {
      line << "\"" << right << "\"";
    }
    // The reasons are tried in order, and the first that holds is said; the last one is left for
    // an answer that stored the key.
    if (last.end == ProbeEnd::Found) {
      line << ": slot " << last.slot << " holds " << operation.key;
    } else if (done.last == LastWord::None) {
      line << ": every slot it reaches holds a key";
    } else if (said == LastWord::Found || said == LastWord::Already ||
               done.last == LastWord::NotFound) {
      line << ": " << operation.key << " is not in the table";
    } else {
      line << ": " << operation.key << " is stored in slot " << done.slot;
    }
  }
  return line;
}

// The answer's last words, against the sheet's at `at`: whether they are
// right, and how many words they took.
bool markLastWords(OperationsToMark& marking, const Operation& operation,
                   const OperationAnswer& done, const SlotWords& words, std::size_t at,
                   std::size_t* taken) {
  SheetMark& mark = *marking.mark;
  LastWord said = LastWord::Nothing;
  std::int32_t slot = -1;
  *taken = lastWordsAt(words, at, &said, &slot);
  // A delete that finds its key has no last word in the answer, but "found" is true of it and is
  // accepted below.
  const bool deleteFound = operation.verb == Verb::Delete && done.last == LastWord::Nothing;
  // "into" is right only with the right slot. Ending rightly with no last word is right too, but
  // adds nothing to slotsRight, as there was no item to give.
  if (said == done.last && (said != LastWord::Into || slot == done.slot)) {
    if (said != LastWord::Nothing) ++mark.slotsRight;
    return true;
  }
  if (deleteFound && said == LastWord::Found) return true;
  const Probe& last = done.probes[done.probeCount - 1];
  Said line;
  line << operationName(operation) << ": ";
  // The insert met a tombstone and should have gone back to it. With the first tombstone in slot 1
  // and the last probe in slot 6, a line ending without a last word is said as "stored in slot 6,
  // not 1".
  if (operation.verb == Verb::Insert && last.firstTombstone >= 0 &&
      (done.last == LastWord::Into || done.last == LastWord::Nothing) &&
      (said == LastWord::Nothing || said == LastWord::Into)) {
    line << "stored in slot " << (said == LastWord::Into ? slot : last.slot) << ", not "
         << last.firstTombstone
         << slipReason(ChoiceSlip::PastTombstone, operation.key, last.firstTombstone);
    note(mark, SheetSlip::PastTombstone, words.line, line);
    return false;
  }
  // Nothing is noted here, or the same words would count as two mistakes: markOperation notes them
  // as MoreWords.
  if (said == LastWord::Nothing && *taken == 0 && at < words.count) {
    return false;  // words more, said by the line's end
  }
  note(mark, SheetSlip::LastWordWrong, words.line,
       line << wrongLastWords(operation, done, said, slot));
  return false;
}

// Marks one line in three parts: the slots against the answer's probes, the last words, and any
// words after them. slotsRight grows with each right item, keysRight only when the whole line is
// right.
void markOperation(OperationsToMark& marking, std::int32_t index, const SlotWords& words) {
  SheetMark& mark = *marking.mark;
  const Operation& operation = marking.task.exercise.operations[index];
  const OperationAnswer& done = marking.answer.operations[index];
  const auto probes = static_cast<std::size_t>(done.probeCount);
  bool right = true;
  std::size_t at = 0;
  for (; at < probes && at < words.count; ++at) {
    const SheetWord& word = words.words[at];
    const std::int32_t slot = done.probes[at].slot;
    if (word.kind == SheetWord::Kind::Number && word.number == slot) {
      ++mark.slotsRight;
      continue;
    }
    LastWord said = LastWord::Nothing;
    std::int32_t into = -1;
    // Last words before the probes are used up end the slots here; they are no wrong slot.
    if (lastWordsAt(words, at, &said, &into) > 0) break;  // cut short, said below
    right = false;
    Said line;
    line << operationName(operation) << ", attempt " << static_cast<std::int64_t>(at) << ": "
         << shownWord(word.text()) << ", not " << slot;
    // judgeGuess is given only numbers of 0 or more, so other words are noted here and the next
    // attempt is looked at.
    if (word.kind != SheetWord::Kind::Number || word.number < 0) {
      note(mark, SheetSlip::NotASlot, words.line,
           line << ": " << shownWord(word.text()) << " is no slot");
      continue;
    }
    const auto number = static_cast<std::int64_t>(at);
    // The answer's slot before, not the sheet's, so that one wrong slot is not carried into the
    // judgement of the next. The first attempt has none, hence -1.
    const std::int32_t previous = at == 0 ? -1 : done.probes[at - 1].slot;
    const Mistake mistake =
        judgeGuess(operation.key, number, marking.task.method, previous, word.number);
    note(mark, mistake, words.line,
         line << mistakeReason(operation.key, number, marking.task.method, previous, mistake));
  }
  // The words ran out, or last words came too early. They are read again because the loop's own
  // copy is gone.
  if (at < probes) {
    LastWord said = LastWord::Nothing;
    std::int32_t into = -1;
    lastWordsAt(words, at, &said, &into);
    noteCutShort(marking, operation, done, at, said, words);
    // The slots that were right before the cut stay counted, but the line as a whole is wrong.
    mark.keyWrong[index] = true;
    return;
  }
  std::size_t taken = 0;
  // The call stands on the left of &&, so that the last words are marked even when a slot was
  // wrong.
  right = markLastWords(marking, operation, done, words, at, &taken) && right;
  const std::size_t after = at + taken;
  if (words.count > after) {
    right = false;
    // With 3 probes, the last word "found" and 5 words in all, `after` is 4 and one word is too
    // many. The index is held to the last word kept, since `count` may go past the array.
    note(mark, SheetSlip::MoreWords, words.line,
         Said() << "after " << operationName(operation) << "'s "
                << (taken > 0 ? "last word" : "last slot") << ", "
                << moreWords(words.count - after,
                             words.words[std::min(after, std::size(words.words) - 1)].text()));
  }
  if (right) {
    ++mark.keysRight;
  } else {
    mark.keyWrong[index] = true;
  }
}

// The operation that the line of `verb` and `key` is for: the first time
// of it in the task whose line has not come; or -1, said.
std::int32_t operationToMark(OperationsToMark& marking, std::int64_t line, Verb verb,
                             std::int32_t key) {
  // A task may hold the same operation more than once. If it inserts 31, deletes 31 and inserts 31
  // again, the first "insert 31" line goes to the first operation, the second to the third, and
  // another one is noted as repeated.
  const OperationsExercise& exercise = marking.task.exercise;
  bool any = false;
  for (std::int32_t i = 0; i < exercise.count; ++i) {
    const Operation& operation = exercise.operations[i];
    if (operation.verb != verb || operation.key != key) continue;
    any = true;
    if (!marking.seen[i]) {
      // Taken as soon as it is matched, however wrong the line turns out to be, so it is not
      // reported as missing as well.
      marking.seen[i] = true;
      return i;
    }
  }
  // `any` tells the two failures apart: every such operation already has its line, or the task has
  // none.
  const Sentence name = operationName({verb, key});
  if (any) {
    note(*marking.mark, SheetSlip::RepeatedOperation, line,
         Said() << "line " << line << ": " << name << " again, not marked");
  } else {
    note(*marking.mark, SheetSlip::UnknownOperation, line,
         Said() << "line " << line << ": " << operationsTaskName(marking.task) << " has no "
                << name);
  }
  return -1;
}

void markLine(OperationsToMark& marking, Verb verb, std::int32_t key, const SlotWords& words) {
  const std::int32_t index = operationToMark(marking, words.line, verb, key);
  if (index >= 0) markOperation(marking, index, words);
}

}  // namespace

// Called before each sheet. The task and the answer of the sheet before stay until startOperations
// replaces them, so they must not be read while `started` is false.
void resetOperations(OperationsToMark& marking, SheetMark& mark) {
  marking.mark = &mark;
  marking.started = false;
  std::fill(std::begin(marking.seen), std::end(marking.seen), false);
  marking.earlyCount = 0;
}

void startOperations(OperationsToMark& marking, const OperationsTask& task) {
  marking.task = task;
  // The answer must be there before the kept lines are marked against it.
  solveOperations(task, marking.answer);
  marking.started = true;
  // In the order in which they came, so that repeated operations are matched as they would have
  // been if marked at once.
  for (std::size_t i = 0; i < marking.earlyCount; ++i) {
    const OperationsToMark::Early& early = marking.early[i];
    markLine(marking, early.verb, early.key, early.words);
  }
  marking.earlyCount = 0;
}

void takeOperationLine(OperationsToMark& marking, const SheetLine& line, Verb verb,
                       std::int32_t key) {
  static SlotWords words;  // of the line being marked
  if (marking.started) {
    keepWordsFrom(line, 3, words);
    markLine(marking, verb, key, words);
  } else if (marking.earlyCount < kEarlyOperationLines) {
    // Only kept: whether the operation belongs to the sheet cannot be told until its task is
    // known.
    OperationsToMark::Early& early = marking.early[marking.earlyCount++];
    early.verb = verb;
    early.key = key;
    keepWordsFrom(line, 3, early.words);
  } else {
    // The space for early lines is fixed, so a line that does not fit is noted at once and lost to
    // the marking.
    note(*marking.mark, SheetSlip::UnreadableLine, line.number,
         Said() << "line " << line.number << ": an operation's line past the first "
                << static_cast<std::int64_t>(kEarlyOperationLines)
                << " before the exercise's line, not marked");
  }
}

// For a sheet that turns out to be one of keys. Setting the count to 0 keeps the same lines from
// being noted again.
void refuseOperationLines(OperationsToMark& marking) {
  for (std::size_t i = 0; i < marking.earlyCount; ++i) {
    const std::int64_t line = marking.early[i].words.line;
    note(*marking.mark, SheetSlip::UnreadableLine, line,
         Said() << "line " << line << ": an operation's line, on a sheet of keys");
  }
  marking.earlyCount = 0;
}

// Needs startOperations first, for the answer's table and the size.
void markOperationsTable(OperationsToMark& marking, const SlotWords& words) {
  markTableOf(*marking.mark, marking.answer.table, marking.task.exercise.size, words);
}

// Run once, after the last line, for a sheet that was marked: only then is it known which
// operations have no line.
void endOperations(OperationsToMark& marking) {
  SheetMark& mark = *marking.mark;
  const OperationsExercise& exercise = marking.task.exercise;
  mark.keys = exercise.count;
  for (std::int32_t i = 0; i < exercise.count; ++i) {
    // Only the key is stored, without its verb, so the same key may stand here more than once.
    mark.exerciseKeys[i] = exercise.operations[i].key;
    // Added for every operation, with a line or without, so that a missing line lowers the share
    // of right items.
    mark.slots += itemsOf(marking.answer.operations[i]);
    if (!marking.seen[i]) {
      mark.keyWrong[i] = true;
      note(mark, SheetSlip::MissingOperation, kAfterEveryLine,
           Said() << operationName(exercise.operations[i]) << ": no line");
    }
  }
  mark.tableSlots = exercise.size;
  // A missing table is one mistake, noted after those of the sheet's lines.
  if (!mark.tableGiven) {
    note(mark, SheetSlip::TableWrong, kAfterEveryLine, Said() << kSheetTable << " no line");
  }
}
