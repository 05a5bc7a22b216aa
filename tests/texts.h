// The programs' texts as a user sees them, for the transcript tests and the
// fuzzer alike: written here once, apart from the programs' own.

#ifndef HASHPROBE_TEXTS_H
#define HASHPROBE_TEXTS_H

#include <string>
#include <vector>

// Inline, as the functions below are: one copy for the whole test program,
// made before any text of a test file that is built from them. (With a copy
// per file, the linker keeps one file's functions, which may read another
// file's copy before it is made.)
inline const std::string kSize = "Enter the size of the hash table:  ";
inline const std::string kCount = "\nEnter the number of elements: ";
inline const std::string kElements = "Enter Elements: ";
inline const std::string kMenu = "\n1.Linear Probing\n2.Quadratic Probing \nEnter your option: ";
inline const std::string kInvalid = "Invalid option. Using linear probing by default.\n";
inline const std::string kKeyAgain = "Enter the key again: ";
inline const std::string kSizeRefusal = "The table size must be a whole number, at most 20.\n";
inline const std::string kKeyRefusal = "The key must be a whole number from 0 to 2147483647.\n";
inline const std::string kListingHeader = "\nThe elements in the array are: ";
inline const std::string kSizeRefused = kSizeRefusal + kSize;
inline const std::string kKeyRefused = kKeyRefusal + kKeyAgain;

inline std::string countNotNumber(int slots) {
  return "The number of elements must be a whole number, at most " + std::to_string(slots) + ".\n" +
         kCount;
}

inline std::string countTooLarge(int slots) {
  return "The number of elements must be at most " + std::to_string(slots) +
         ": the table has no room for more.\n" + kCount;
}

// A menu answered with `option`.
inline std::string menu(const std::string& option) { return kMenu + option + "\n"; }

inline std::string menus(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += kMenu;
  return text;
}

inline std::string listing(const std::vector<int>& slots) {
  std::string text = kListingHeader;
  for (std::size_t position = 0; position < slots.size(); ++position) {
    text += "\n  Element at position " + std::to_string(position) + ": " +
            std::to_string(slots[position]);
  }
  return text;
}

// The lines that end a run early, as hashprobe says them; hashprobe-trace's
// begin with its own name.
inline std::string ended(const std::string& awaited, const std::string& program = "hashprobe") {
  return program + ": the input ended before " + awaited + " was given.\n";
}

inline const std::string kUtf16LittleEndian =
    "hashprobe: the input is UTF-16 (little-endian) text, which this program cannot\n"
    "read; save it as UTF-8 or ANSI text and try again.\n";
inline const std::string kUtf16BigEndian =
    "hashprobe: the input is UTF-16 (big-endian) text, which this program cannot\n"
    "read; save it as UTF-8 or ANSI text and try again.\n";
inline const std::string kTraceUtf16LittleEndian =
    "hashprobe-trace: the input is UTF-16 (little-endian) text, which this program\n"
    "cannot read; save it as UTF-8 or ANSI text and try again.\n";
inline const std::string kTraceUtf16BigEndian =
    "hashprobe-trace: the input is UTF-16 (big-endian) text, which this program\n"
    "cannot read; save it as UTF-8 or ANSI text and try again.\n";

// The line that hashprobe says, as hashprobe-trace says it.
inline std::string asTheTraceSays(const std::string& err) {
  if (err == kUtf16LittleEndian) return kTraceUtf16LittleEndian;
  if (err == kUtf16BigEndian) return kTraceUtf16BigEndian;
  const std::string name = "hashprobe: ";
  return err.rfind(name, 0) == 0 ? "hashprobe-trace: " + err.substr(name.size()) : err;
}

#endif
