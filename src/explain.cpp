// hashprobe: the words in which every output explains a run (see explain.h).

#include "explain.h"

#include <cstdlib>
#include <cstring>

#include "output.h"
#include "shown.h"

/*** Sentences ***/

void Sentence::needRoom(std::size_t size) const {
  // The room left is found by subtraction, which cannot wrap while size_ stays within text_; size_
  // + size could wrap for a huge size and pass the test.
  if (size > sizeof text_ - size_) std::abort();
}

Sentence& Sentence::operator<<(std::string_view text) {
  needRoom(text.size());
  std::memcpy(text_ + size_, text.data(), text.size());
  size_ += text.size();
  return *this;
}

Sentence& Sentence::operator<<(std::int64_t number) {
  // formatNumber writes straight into text_, so the room for the longest number is claimed first.
  // Even a one-digit number therefore aborts when less than kLongestNumber is left.
  needRoom(kLongestNumber);
  size_ = static_cast<std::size_t>(formatNumber(text_ + size_, number) - text_);
  return *this;
}

Sentence capitalized(Sentence sentence) {
  // The parameter is a copy, so the caller's sentence keeps its small letter.
  if (sentence.size_ > 0) sentence.text_[0] = capitalOf(sentence.text_[0]);
  return sentence;
}

Sentence& plural(Sentence& sentence, std::int64_t count, std::string_view one,
                 std::string_view many) {
  // Only exactly 1 takes the singular; 0 gives "0 attempts".
  return sentence << count << " " << (count == 1 ? one : many);
}

/*** The attempt line ***/

namespace {

template <typename Text>
void copyInto(Text& into, std::string_view text) {
  // sizeof measures the room only because `text` is an array member in both Head and Ending; with
  // a pointer there it would not. Bytes past `length` keep their old contents.
  if (text.size() > sizeof into.text) std::abort();
  std::memcpy(into.text, text.data(), text.size());
  into.length = text.size();
}

}  // namespace

void AttemptLines::startKey(std::int32_t key, const std::int32_t* slots) {
  key_ = key;
  // Both heads still hold the previous key. With kNoNumber, number - 1 cannot match for any
  // attempt from 0 up, so the first line of each method rebuilds its head instead of counting up a
  // stale one.
  linear_.number = quadratic_.number = attempt_line::kNoNumber;
  for (std::int32_t slot = 0; slot < tsize; ++slot) {
    Sentence ending;
    ending << slot;
    if (slots[slot] == kEmptySlot) {
      ending << ": empty, " << key << " stored";
    } else {
      ending << ": taken by " << slots[slot];
    }
    copyInto(endings_[slot], ending.text());
  }
}

namespace attempt_line {

bool countUpWithCarry(Head& head) {
  std::size_t nines = 0;  // at the end of the number
  while (nines < head.digits && head.text[head.lastDigitAt[0] - nines] == '9') ++nines;
  // For 999 nothing has been written yet, and false makes format rebuild the head with its new
  // positions. For 199, two nines are found, both become 0 and the 1 before them becomes 2, giving
  // 200.
  if (nines == head.digits) return false;
  for (std::size_t place = 0; place < head.places; ++place) {
    const std::size_t last = head.lastDigitAt[place];
    std::memset(head.text + last + 1 - nines, '0', nines);
    // This digit is below 9, since the run of nines ended at it, so the carry goes no further.
    ++head.text[last - nines];
  }
  ++head.number;
  return true;
}

}  // namespace attempt_line

void AttemptLines::prepareHead(attempt_line::Head& head, std::int64_t number,
                               Probing probing) const {
  Sentence sentence;
  sentence << "attempt ";
  head.places = 0;
  // Writes the number and records where its last digit falls. Offsets count from the start of the
  // sentence, so they hold in head.text after the copy: "attempt 12" gives digits 2 and a last
  // digit at 9.
  const auto place = [&sentence, &head, number]() {
    const std::size_t first = sentence.text().size();
    sentence << number;
    head.digits = sentence.text().size() - first;
    head.lastDigitAt[head.places++] = sentence.text().size() - 1;
  };
  place();
  sentence << (probing == Probing::Quadratic ? ", quadratic: (" : ", linear: (") << key_ << " % "
           << tsize << " + ";
  place();
  if (probing == Probing::Quadratic) {
    sentence << "*";
    place();
  }
  sentence << ") % " << tsize << " = ";
  copyInto(head, sentence.text());
  head.number = number;
}

/*** The hint ***/

Sentence hintOpening(const Hint& hint) {
  return Sentence() << "slot " << hint.slot
                    << " was tried before: quadratic probing from home slot " << hint.home;
}

Sentence adviceSentence(const Advice& advice) {
  Sentence sentence;
  // room checks the space before formatAdvice writes, and endsAt then turns the returned end into
  // the new length; until then the sentence does not include those bytes.
  return sentence.endsAt(formatAdvice(sentence.room(kAdviceRoom), advice));
}

Sentence adviceAside(const Advice& advice) {
  Sentence aside;
  return aside.endsAt(formatAdviceAside(aside.room(kAdviceRoom), advice));
}

/*** A slot guessed ***/

Sentence verdictSentence(std::int32_t key, std::int64_t number, Probing probing,
                         std::int32_t previous, std::int64_t guess, Mistake mistake) {
  if (mistake == Mistake::None) return Sentence() << "right: slot " << guess;
  Sentence sentence;
  sentence << "not slot " << guess;
  const bool linear = probing == Probing::Linear;
  switch (mistake) {
    case Mistake::PastTheLastSlot:
      // Shows the sum before its remainder is taken: key 9 in 5 slots at linear attempt 3 gives "4
      // + 3", for a guess of 7.
      sentence << ": " << hasht(key) << " + " << number;
      if (!linear) sentence << "*" << number;
      return sentence << " is past the last slot; take it % " << tsize;
    case Mistake::FromTheLastSlotTried:
      return sentence << ": count from the home slot " << hasht(key)
                      << ", not from the last slot tried, " << previous;
    case Mistake::OtherMethod:
      // Names the method that was not used for this attempt.
      return sentence << ": that is where a " << (linear ? "quadratic" : "linear") << " attempt "
                      << number << " goes";
    case Mistake::NoSuchSlot:
      return sentence << ": the slots are 0 to " << tsize - 1;
    case Mistake::None:
    case Mistake::Other:
      break;
  }
  // Mistake::Other arrives here with no reason to add, leaving just "not slot 6".
  return sentence;
}

Sentence mistakeName(Mistake mistake) {
  switch (mistake) {
    case Mistake::PastTheLastSlot:
      return Sentence() << "past the last slot, not taken % " << tsize;
    case Mistake::FromTheLastSlotTried:
      return Sentence() << "counted from the last slot tried";
    case Mistake::OtherMethod:
      return Sentence() << "the other method's slot";
    case Mistake::NoSuchSlot:
      return Sentence() << "no slot of the table";
    case Mistake::None:
    case Mistake::Other:
      break;
  }
  return Sentence() << "other slots";
}

/*** The finished table ***/

Sentence searchSentence(Probing probing, const SearchStop& stop) {
  Sentence sentence;
  sentence << (probing == Probing::Linear ? "linear search: " : "quadratic search: ");
  // `found` is tested first because a found key has a slot too; after that, a negative slot means
  // that the search gave up.
  if (stop.found) {
    sentence << "found in slot " << stop.slot << " after ";
  } else if (stop.slot >= 0) {
    sentence << "not found, stops at empty slot " << stop.slot << " after ";
  } else {
    sentence << "not found, gives up after ";
  }
  return plural(sentence, stop.probes, "probe", "probes");
}

Sentence totalsSentence(std::int64_t attempts, std::int64_t taken) {
  Sentence sentence;
  return plural(sentence, attempts, "attempt", "attempts")
         << " in all, " << taken << " of them found their slot taken";
}

Sentence loadFactorAfterName(std::int32_t stored) {
  if (tsize <= 0) return Sentence() << ": none, the table has no slots";
  const std::int64_t hundredths = loadFactorHundredths(stored);
  // The added "0" keeps two decimals: 5 hundredths become 0.05, not 0.5.
  return Sentence() << " " << stored << "/" << tsize << " = " << hundredths / 100 << "."
                    << (hundredths % 100 < 10 ? "0" : "") << hundredths % 100;
}

Sentence leftoversSentence(std::int64_t count) {
  Sentence sentence;
  // The verb is part of both forms, so it agrees with the count. The word "three" is fixed text
  // and has to match kAnswersListed.
  return plural(sentence, count, "answer was", "answers were")
         << " left over after the table was complete"
         << (count > kAnswersListed ? ", the first three" : "");
}
