// hashprobe: the standard console (see core/console.h), on Windows and on POSIX
// systems. Every #ifdef of the programs stands in this file and in
// core/console_files.cpp.

#include "core/console.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <string>
#include <vector>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

void breakToFit(char* start, const char* end) {
  for (char* lineStart = start; end - lineStart > static_cast<std::ptrdiff_t>(kWidth);) {
    char* blank = lineStart + kWidth;
    while (blank > lineStart && *blank != ' ') --blank;
    if (blank == lineStart) break;  // a word longer than a line stays whole
    *blank = '\n';
    lineStart = blank + 1;
  }
}

/*** The standard console ***/

namespace {

// The console's context is the InputFile it reads.
int descriptorOf(const void* context) { return static_cast<const InputFile*>(context)->descriptor; }

bool outputFailed = false;  // standardOutputFailed()

#ifdef _WIN32

// Whether the descriptor is a console window. _isatty would also say so of
// NUL and of serial ports, which are character devices but no console.
bool isConsole(int descriptor) {
  DWORD mode = 0;
  return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)), &mode) != 0;
}

std::size_t readStandardInput(void* context, char* buffer, std::size_t size, int* error) {
  const int got = _read(descriptorOf(context), buffer,
                        static_cast<unsigned>(std::min<std::size_t>(size, 1 << 30)));
  if (got >= 0) return static_cast<std::size_t>(got);
  *error = errno != 0 ? errno : EIO;
  return 0;
}

// Output stays in text mode: every line break reaches the console as \r\n.
bool writeStandardOutput(void* /*context*/, const char* bytes, std::size_t size) {
  const bool written = std::fwrite(bytes, 1, size, stdout) == size && std::fflush(stdout) == 0;
  if (!written) outputFailed = true;
  return written;
}

// At a console the line starts on a line of its own, not after the prompt
// that was waiting. Nothing more can be done when the error output fails too.
void reportOnStandardError(void* /*context*/, const char* line) {
  if (isConsole(_fileno(stderr))) static_cast<void>(std::fputs("\n", stderr));
  static_cast<void>(std::fputs(line, stderr));
}

#else

// A descriptor may have been left non-blocking by another program; then the
// program waits until it can go on, as it would on a blocking one. (EAGAIN
// is EWOULDBLOCK wherever this is built.)
bool waitUntilReady(int descriptor, short events) {
  pollfd ready{descriptor, events, 0};
  for (;;) {
    if (poll(&ready, 1, -1) > 0) return true;
    if (errno != EINTR) return false;
  }
}

std::size_t readStandardInput(void* context, char* buffer, std::size_t size, int* error) {
  const int descriptor = descriptorOf(context);
  for (;;) {
    const ssize_t got = read(descriptor, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) continue;
    if (errno != EAGAIN || !waitUntilReady(descriptor, POLLIN)) {
      *error = errno != 0 ? errno : EIO;
      return 0;
    }
  }
}

bool writeAll(int descriptor, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(descriptor, bytes, size);
    if (written >= 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
    } else if (errno != EINTR && (errno != EAGAIN || !waitUntilReady(descriptor, POLLOUT))) {
      return false;
    }
  }
  return true;
}

bool writeStandardOutput(void* /*context*/, const char* bytes, std::size_t size) {
  const bool written = writeAll(STDOUT_FILENO, bytes, size);
  if (!written) outputFailed = true;
  return written;
}

// On a terminal the line starts on a line of its own, not after the prompt
// that was waiting. Nothing more can be done when the error output fails too.
void reportOnStandardError(void* /*context*/, const char* line) {
  if (isatty(STDERR_FILENO) == 1) static_cast<void>(writeAll(STDERR_FILENO, "\n", 1));
  static_cast<void>(writeAll(STDERR_FILENO, line, std::strlen(line)));
}

#endif

}  // namespace

Console openStandardConsole(InputFile* input) {
  static InputFile standardInput{};
  if (input == nullptr) input = &standardInput;
#ifdef _WIN32
  // Binary input: the reader sees the bytes of the file as they are, CR and
  // Ctrl-Z included, and a line ended by a lone CR arrives at once instead of
  // waiting for the LF that text mode looks for (a file is opened so). The
  // dialogue gathers its own output and decides when it is written, so stdio
  // is asked to pass it on at once rather than hold a second copy. If either
  // fails the dialogue still runs, as before.
  if (input->descriptor == 0) static_cast<void>(_setmode(_fileno(stdin), _O_BINARY));
  static_cast<void>(std::setvbuf(stdout, nullptr, _IONBF, 0));
  const bool inputIsTerminal = isConsole(input->descriptor);
#else
  const bool inputIsTerminal = isatty(input->descriptor) == 1;
#endif
  return {input, readStandardInput, writeStandardOutput, reportOnStandardError, inputIsTerminal};
}

void clearScreen() {
#ifdef _WIN32
  // Only a console is cleared: cmd's "cls" writes a form feed into a file or
  // a pipe, and starting a command processor for output that goes there
  // would be for nothing. The result is ignored: nothing can be done about a
  // console that cannot be cleared, and the dialogue works as well on one
  // that was not.
  if (isConsole(_fileno(stdout))) {
    static_cast<void>(std::system("cls"));  // NOLINT(cert-env33-c): a fixed command, the job itself
  }
#else
  // There is no "cls" here. The terminal's own escape sequence does the same
  // without starting a process, and output that goes to a file or a pipe is
  // left as it is. As with "cls", the result is ignored.
  constexpr std::string_view kClear = "\x1b[H\x1b[2J\x1b[3J";
  if (isatty(STDOUT_FILENO) == 1) {
    static_cast<void>(writeAll(STDOUT_FILENO, kClear.data(), kClear.size()));
  }
#endif
}

bool standardOutputFailed() { return outputFailed; }

void setOutputBinary() {
#ifdef _WIN32
  static_cast<void>(_setmode(_fileno(stdout), _O_BINARY));
#endif
}

/*** The program's arguments ***/

#ifdef _WIN32

namespace {

// The longest command line that Windows takes, in UTF-16 units.
constexpr std::size_t kLongestWide = 32768;

// Splits the command line after the program's name as the C runtime does:
// blanks between arguments; quotes around blanks; 2n backslashes before a
// quote stand for n and the quote quotes, 2n + 1 for n and a quote; a
// quote doubled inside quotes stands for one; other backslashes as they are.
const wchar_t* skipProgramName(const wchar_t* at) {
  if (*at == L'"') {
    for (++at; *at != L'\0' && *at != L'"'; ++at) {
    }
    return *at == L'"' ? at + 1 : at;
  }
  while (*at != L'\0' && *at != L' ' && *at != L'\t') ++at;
  return at;
}

std::size_t nextArgument(const wchar_t*& at, wchar_t* into, bool* anyQuote) {
  std::size_t length = 0;
  bool quoted = false;
  *anyQuote = false;
  for (;;) {
    std::size_t backslashes = 0;
    while (*at == L'\\') {
      ++backslashes;
      ++at;
    }
    if (*at == L'"') {
      for (std::size_t i = 0; i < backslashes / 2; ++i) into[length++] = L'\\';
      if (backslashes % 2 == 1) {
        into[length++] = L'"';
        ++at;
      } else if (quoted && at[1] == L'"') {
        into[length++] = L'"';
        at += 2;
      } else {
        quoted = !quoted;
        *anyQuote = true;
        ++at;
      }
      continue;
    }
    for (std::size_t i = 0; i < backslashes; ++i) into[length++] = L'\\';
    if (*at == L'\0' || (!quoted && (*at == L' ' || *at == L'\t'))) return length;
    into[length++] = *at++;
  }
}

std::string utf8Of(const wchar_t* text, std::size_t length) {
  std::string bytes(3 * length, '\0');
  const int written = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), bytes.data(),
                                          static_cast<int>(bytes.size()), nullptr, nullptr);
  bytes.resize(static_cast<std::size_t>(written));
  return bytes;
}

// The order of `dir /on`: by name, letters compared without their case,
// as NTFS compares names; names that differ only in case by their code
// units, so that the order is the same on every run.
bool inNameOrder(const std::wstring& a, const std::wstring& b) {
  const int folded = CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                          static_cast<int>(b.size()), TRUE);
  return folded != CSTR_EQUAL ? folded == CSTR_LESS_THAN : a < b;
}

// The names of the files that `pattern`, with * or ? in its last part,
// matches, in name order, each after the folder the pattern names; or the
// pattern itself when it matches none.
void addMatches(const wchar_t* pattern, std::size_t length, std::vector<std::string>& names,
                std::vector<ArgumentOrigin>& origins) {
  std::wstring wanted(pattern, length);
  const std::size_t folderEnd = wanted.find_last_of(L"\\/:");
  const std::string folder =
      folderEnd == std::wstring::npos ? std::string() : utf8Of(pattern, folderEnd + 1);
  std::vector<std::wstring> matched;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(wanted.c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring_view name(found.cFileName);
      if (name == L"." || name == L"..") continue;
      matched.emplace_back(name);
    } while (FindNextFileW(search, &found) != 0);
    static_cast<void>(FindClose(search));
  }
  if (matched.empty()) {
    names.push_back(utf8Of(pattern, length));
    origins.push_back(ArgumentOrigin::MatchedNothing);
    return;
  }
  std::sort(matched.begin(), matched.end(), inNameOrder);
  for (const std::wstring& name : matched) {
    names.push_back(folder + utf8Of(name.data(), name.size()));
    origins.push_back(ArgumentOrigin::Matched);
  }
}

}  // namespace

Arguments programArguments(int /*argc*/, const char* const* /*argv*/, bool expandWildcards) {
  static wchar_t argument[kLongestWide];
  static std::vector<std::string> names;
  static std::vector<const char*> values;
  static std::vector<ArgumentOrigin> origins;
  names.clear();
  origins.clear();
  const wchar_t* at = skipProgramName(GetCommandLineW());
  for (;;) {
    while (*at == L' ' || *at == L'\t') ++at;
    if (*at == L'\0') break;
    bool quoted = false;
    const std::size_t length = nextArgument(at, argument, &quoted);
    const std::wstring_view text(argument, length);
    if (expandWildcards && !quoted && text.find_first_of(L"*?") != std::wstring_view::npos) {
      addMatches(argument, length, names, origins);
    } else {
      names.push_back(utf8Of(argument, length));
      origins.push_back(ArgumentOrigin::Typed);
    }
  }
  values.resize(names.size());
  std::transform(names.begin(), names.end(), values.begin(),
                 [](const std::string& name) { return name.c_str(); });
  return {static_cast<int>(values.size()), values.data(), origins.data()};
}

#else

// The shell has expanded the wildcards already.
Arguments programArguments(int argc, const char* const* argv, bool /*expandWildcards*/) {
  return {argc - 1, argv + 1};
}

#endif

// Nothing more can be done when the error output fails.
void writeStandardError(std::string_view text) {
#ifdef _WIN32
  static_cast<void>(std::fwrite(text.data(), 1, text.size(), stderr));
#else
  static_cast<void>(writeAll(STDERR_FILENO, text.data(), text.size()));
#endif
}

void writeErrorLine(std::string_view program, std::initializer_list<std::string_view> parts) {
  char line[1024];
  std::size_t used = 0;
  const auto add = [&line, &used](std::string_view part) {
    part = part.substr(0, sizeof line - 1 - used);
    std::copy(part.begin(), part.end(), line + used);
    used += part.size();
  };
  add(program);
  add(": ");
  for (const std::string_view part : parts) add(part);
  line[used++] = '\n';
  writeStandardError({line, used});
}
