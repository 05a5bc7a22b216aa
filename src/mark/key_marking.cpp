// hashprobe-mark: a key's line and the table marked (see mark/key_marking.h).

#include "mark/key_marking.h"

#include <algorithm>

#include "core/explain.h"
#include "core/hashtable.h"
#include "core/reader.h"
#include "sheet/operations_format.h"

namespace {

/*** A key's line ***/

// Attempt `a` of key `index`, against the sheet's word for it.
bool markAttempt(AnswerToMark& marking, std::int32_t index, std::int32_t a,
                 const SlotWords& words) {
  SheetMark& mark = *marking.mark;
  const Solution& answer = marking.answer;
  const std::int32_t key = marking.exercise.keys[index];
  const std::int32_t slot = answer.slots[index][a];
  const SheetWord& word = words.words[a];
  if (word.kind == SheetWord::Kind::Number && word.number == slot) return true;
  // Each key has 64 places, one for each of its words: attempt 3 of the key at index 2 is place
  // 131, and markNone uses the place after the last attempt.
  noteWrongWritten(mark, index * 64 + a, word.text());
  Said said;
  said << "key " << key << ", attempt " << a << ": " << shownWord(word.text());
  // For a key left out, none is the right word too soon, so it is answered here, before "not" and
  // a slot are added to the sentence.
  if (word.kind == SheetWord::Kind::None && answer.leftOut[index]) {
    note(mark, SheetSlip::NoneWrong, words.line,
         said << " came before every slot it reaches was tried; "
              << probesSentence(key, a, mark.method));
    return false;
  }
  said << ", not " << slot;
  // Only a key that was placed gets here, so its last attempt is the slot it is stored in: with 3
  // attempts, slots[index][2].
  if (word.kind == SheetWord::Kind::None) {
    note(mark, SheetSlip::NoneWrong, words.line,
         said << ": key " << key << " is stored in slot "
              << answer.slots[index][answer.attempts[index] - 1]);
  } else if (word.kind != SheetWord::Kind::Number || word.number < 0) {
    note(mark, SheetSlip::NotASlot, words.line,
         said << ": " << shownWord(word.text()) << " is no slot");
  } else {
    // The slot before is taken from the answer, not from the sheet, so that an earlier slip does
    // not change how this guess is judged; the first attempt has none before it, hence -1.
    const std::int32_t previous = a == 0 ? -1 : answer.slots[index][a - 1];
    const Mistake mistake = judgeGuess(key, a, mark.method, previous, word.number);
    note(mark, mistake, words.line, said << mistakeReason(key, a, mark.method, previous, mistake));
  }
  return false;
}

// "key 6: attempts 5 and 6 are missing", when the sheet has only the
// first `given` of a key's attempts, and ", and none after them" for a key
// left out whose none did not come too early.
void noteMissingAttempts(SheetMark& mark, std::int32_t key, std::size_t attempts,
                         const SlotWords& words, bool noneAfter) {
  const std::size_t given = words.count;
  // Attempts count from 0, so with 7 of them the last is 6: 6 given reads "attempt 6 is missing",
  // 5 given "attempts 5 and 6", 4 given "attempts 4 to 6". The caller makes sure that at least one
  // is missing.
  const auto last = static_cast<std::int64_t>(attempts) - 1;
  Said said;
  said << "key " << key << ": ";
  if (given + 1 == attempts) {
    said << "attempt " << last << " is missing";
  } else {
    said << "attempts " << static_cast<std::int64_t>(given)
         << (given + 2 == attempts ? " and " : " to ") << last << " are missing";
  }
  if (noneAfter) said << (given + 1 == attempts ? ", and none after it" : ", and none after them");
  note(mark, SheetSlip::MissingAttempt, words.line, said);
}

// The none of a key left out, after its attempts, which the sheet has all
// of: whether it stands there.
bool markNone(SheetMark& mark, std::int32_t index, std::int32_t key, std::size_t attempts,
              const SlotWords& words) {
  const bool given = words.count > attempts;
  if (given && words.words[attempts].kind == SheetWord::Kind::None) {
    ++mark.slotsRight;
    return true;
  }
  if (given) {
    noteWrongWritten(mark, index * 64 + static_cast<std::int32_t>(attempts),
                     words.words[attempts].text());
  }
  Said said;
  said << "key " << key << ": ";
  if (given) {
    said << shownWord(words.words[attempts].text()) << ", not none,";
  } else {
    said << "none is missing";
  }
  note(mark, SheetSlip::NoneWrong, words.line,
       said << " after attempt " << static_cast<std::int64_t>(attempts) - 1 << ": "
            << leftOutSentence(key));
  return false;
}

}  // namespace

void markKeyLine(AnswerToMark& marking, std::int32_t index, const SlotWords& words) {
  SheetMark& mark = *marking.mark;
  const Solution& answer = marking.answer;
  const std::int32_t key = marking.exercise.keys[index];
  const auto attempts = static_cast<std::size_t>(answer.attempts[index]);
  const bool leftOut = answer.leftOut[index];
  const std::size_t given = words.count;
  // slotsRight runs over the whole sheet; what it grows by from here, markNone's point included,
  // is this key's share.
  const std::int32_t rightBefore = mark.slotsRight;
  mark.keyLine[index] = words.line;
  bool right = given >= attempts;
  bool noneTooEarly = false;
  for (std::size_t a = 0; a < std::min(attempts, given); ++a) {
    if (markAttempt(marking, index, static_cast<std::int32_t>(a), words)) {
      ++mark.slotsRight;
    } else {
      right = false;
      noneTooEarly = noneTooEarly || words.words[a].kind == SheetWord::Kind::None;
    }
  }
  // When attempts are missing, this one mistake speaks for the missing none as well, so markNone
  // is not called. A none written too early has had its own mistake, and is not called missing
  // again.
  if (given < attempts) noteMissingAttempts(mark, key, attempts, words, leftOut && !noneTooEarly);
  // markNone stands before right in the condition so that it runs, and gives its point or says its
  // mistake, even when an attempt was wrong.
  if (leftOut && given >= attempts) right = markNone(mark, index, key, attempts, words) && right;
  // A key left out after 3 attempts has 4 words, so a fifth is the first too many; a key placed on
  // its third attempt has 3. The extra words make one mistake together and cost no slot, but the
  // key is no longer right.
  const std::size_t after = attempts + (leftOut ? 1 : 0);
  if (given > after) {
    right = false;
    Said said;
    if (leftOut) {
      said << "after key " << key << "'s none, ";
    } else {
      said << "after the slot where key " << key << " is stored, ";
    }
    note(mark, SheetSlip::MoreWords, words.line,
         said << moreWords(given - after, words.words[after].text()));
  }
  mark.keySlotsRight[index] = mark.slotsRight - rightBefore;
  if (right) {
    ++mark.keysRight;
  } else {
    mark.keyWrong[index] = true;
  }
}

std::int32_t keyToMark(AnswerToMark& marking, std::int64_t line, std::int32_t key) {
  SheetMark& mark = *marking.mark;
  const GivenAnswers& exercise = marking.exercise;
  const std::int32_t* const found = std::find(exercise.keys, exercise.keys + exercise.count, key);
  if (found == exercise.keys + exercise.count) {
    note(mark, SheetSlip::UnknownKey, line,
         Said() << "line " << line << ": exercise " << mark.exercise << " has no key " << key);
    return -1;
  }
  const auto index = static_cast<std::int32_t>(found - exercise.keys);
  // The first line for a key is the one that counts; a second one marked by markKeyLine would add
  // its slots to slotsRight again.
  if (marking.keySeen[index]) {
    note(mark, SheetSlip::RepeatedKey, line,
         Said() << "line " << line << ": key " << key << " again, not marked");
    return -1;
  }
  marking.keySeen[index] = true;
  return index;
}

/*** The table ***/

void markTable(AnswerToMark& marking, const SlotWords& words) {
  markTableOf(*marking.mark, marking.answer.table, marking.exercise.size, words);
}

void markTableOf(SheetMark& mark, const std::int32_t* table, std::int32_t size,
                 const SlotWords& words) {
  mark.tableGiven = true;
  mark.tableLine = words.line;
  // Returning here keeps an empty table to one mistake, as the length check below would say a
  // second.
  if (words.count == 0) {
    note(mark, SheetSlip::TableWrong, words.line, Said() << kSheetTable << " nothing written");
    return;
  }
  constexpr std::int32_t kSlotsSaid = 5;
  Said wrong;
  wrong << kSheetTable << " ";
  std::int32_t wrongCount = 0;
  // Slots that the sheet lacks and words past the table's end are left to the length check below.
  for (std::int32_t slot = 0; slot < size && static_cast<std::size_t>(slot) < words.count; ++slot) {
    const std::int32_t key = table[slot];
    const SheetWord& word = words.words[slot];
    // The two marker values are tested before a key is, so that a number on the sheet equal to one
    // of them is not taken as right.
    const bool right = key == kEmptySlot ? word.kind == SheetWord::Kind::Empty
                       : key == kTombstone
                           ? isKeyword(word.text(), kSheetTombstone)
                           : word.kind == SheetWord::Kind::Number && word.number == key;
    if (right) {
      ++mark.tableRight;
      continue;
    }
    noteWrongWritten(mark, kTablePlace + slot, word.text());
    if (wrongCount < kSlotsSaid) {
      wrong << (wrongCount == 0 ? "slot " : "; slot ") << slot;
      if (key == kEmptySlot) {
        wrong << " is empty";
      } else if (key == kTombstone) {
        wrong << " is a tombstone, " << kSheetTombstone;
      } else {
        wrong << " holds " << key;
      }
      wrong << ", not " << shownWord(word.text());
    }
    ++wrongCount;
  }
  // With 8 slots wrong, five are spelled out and the other 3 only counted; together they are one
  // mistake.
  if (wrongCount > kSlotsSaid) wrong << "; " << andMore(wrongCount - kSlotsSaid);
  if (wrongCount > 0) note(mark, SheetSlip::TableWrong, words.line, wrong);
  if (words.count != static_cast<std::size_t>(size)) {
    note(mark, SheetSlip::TableWrong, words.line,
         Said() << kSheetTable << " "
                << plural(static_cast<std::int64_t>(words.count), "slot", "slots")
                << " written, not " << size);
  }
}
