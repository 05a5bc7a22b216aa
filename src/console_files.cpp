// hashprobe: the files that a program opens by name, on Windows and on
// POSIX systems (see console.h). With console.cpp, this file holds every
// #ifdef of the programs.

#include <cerrno>
#include <cstring>
#include <string>

#include "console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN  // only the file functions are wanted of it here
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

/*** Input files ***/

#ifdef _WIN32

namespace {

// A name in UTF-8 as Windows takes it, in UTF-16; false when it is no UTF-8.
bool widePath(const char* path, std::wstring& wide) {
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
  if (length == 0) return false;
  wide.assign(static_cast<std::size_t>(length), L'\0');
  static_cast<void>(
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.data(), length));
  wide.pop_back();  // its terminating NUL
  return true;
}

}  // namespace

bool openInputFile(const char* path, InputFile* file, int* error) {
  std::wstring wide;
  if (!widePath(path, wide)) {
    *error = EINVAL;
    return false;
  }
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    *error = EISDIR;
    return false;
  }
  const int descriptor = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY);
  if (descriptor < 0) {
    *error = errno;
    return false;
  }
  file->descriptor = descriptor;
  return true;
}

void closeInputFile(const InputFile& file) {
  if (file.descriptor != 0) static_cast<void>(_close(file.descriptor));
}

#else

bool openInputFile(const char* path, InputFile* file, int* error) {
  const int descriptor = open(path, O_RDONLY);  // NOLINT(cppcoreguidelines-pro-type-vararg)
  if (descriptor < 0) {
    *error = errno;
    return false;
  }
  // A folder opens, but its first read fails: say so now, as of a file
  // that cannot be opened.
  struct stat status {};
  if (fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
    static_cast<void>(close(descriptor));
    *error = EISDIR;
    return false;
  }
  file->descriptor = descriptor;
  return true;
}

void closeInputFile(const InputFile& file) {
  if (file.descriptor != STDIN_FILENO) static_cast<void>(close(file.descriptor));
}

#endif

const char* openFailureReason(int error) {
  if (error == kNoFileMatches) return "no file matches it";
  return error == EISDIR ? "it is a folder" : std::strerror(error);
}
