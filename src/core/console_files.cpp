// hashprobe: the files that a program reads and writes by name, on Windows
// and on POSIX systems (see core/console.h): an input file, opened to be read,
// and the file that standard output is sent to. With core/console.cpp, this
// file holds every #ifdef of the programs.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN  // only the file functions are wanted of it here
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
using Path = std::wstring;
#else
using Path = std::string;
#endif

// -o FILE while the run writes it (see beginOutputFile): standard output
// goes to `temporary`, which takes the place of `target` at the end, or,
// for a device or a pipe, to `target` itself.
struct OutputFile {
  bool active = false;
  bool inPlace = false;
  Path target;
  Path temporary;
};
OutputFile outputFile;

// Standard output's descriptor, on every platform.
constexpr int kStandardOutput = 1;

// A name no other run shares beside `target`: the process's id, and a count
// for a name that a run before left behind.
constexpr int kTemporaryNames = 100;

/*** Files by name, on each platform ***/

// openForOutput opens what standard output is to be sent to, as `file`
// says, for beginOutputFile: a descriptor, or -1 with the reason in *error.
// renameOver returns 0 or the system's error number.

#ifdef _WIN32

// A name in UTF-8 as Windows takes it, in UTF-16; false when it is no UTF-8.
bool widePath(const char* path, Path& wide) {
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
  if (length == 0) return false;
  wide.assign(static_cast<std::size_t>(length), L'\0');
  static_cast<void>(
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.data(), length));
  wide.pop_back();  // its terminating NUL
  return true;
}

// Whether `path` names a device (NUL, CON, a serial port) or a pipe, which
// opens but is no file on a disk.
bool isDevice(const Path& path) {
  const HANDLE handle =
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(handle);
  static_cast<void>(CloseHandle(handle));
  return type != FILE_TYPE_DISK;
}

// In text mode, as standard output is.
int openForOutput(const char* path, OutputFile& file, int* error) {
  if (!widePath(path, file.target)) {
    *error = EINVAL;
    return -1;
  }
  const DWORD attributes = GetFileAttributesW(file.target.c_str());
  file.inPlace = isDevice(file.target);
  if (!file.inPlace && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    *error = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EISDIR : EACCES;
    return -1;
  }
  int descriptor = -1;
  if (file.inPlace) descriptor = _wopen(file.target.c_str(), _O_WRONLY | _O_TEXT);
  for (int name = 0; !file.inPlace && descriptor < 0 && name < kTemporaryNames; ++name) {
    file.temporary = file.target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                     std::to_wstring(name) + L".tmp";
    descriptor = _wopen(file.temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_TEXT,
                        _S_IREAD | _S_IWRITE);
    if (descriptor < 0 && errno != EEXIST) break;
  }
  if (descriptor < 0) *error = errno;
  return descriptor;
}

bool closeDescriptor(int descriptor) { return _close(descriptor) == 0; }
bool duplicateOnto(int descriptor, int onto) { return _dup2(descriptor, onto) == 0; }
void removeFile(const Path& path) { static_cast<void>(_wremove(path.c_str())); }

// A FILE that another program holds open, as a spreadsheet holds the CSV
// it shows, may not be replaced.
int renameOver(const Path& from, const Path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0) return 0;
  const DWORD error = GetLastError();
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
                 error == ERROR_LOCK_VIOLATION
             ? EACCES
             : EIO;
}

#else

// The new file gets the permissions of the file it replaces, and a
// symbolic link stays: the file that it names is the one replaced.
int openForOutput(const char* path, OutputFile& file, int* error) {
  struct stat status {};
  const bool exists = stat(path, &status) == 0;
  file.inPlace = exists && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
  if (exists && !file.inPlace && (S_ISDIR(status.st_mode) || access(path, W_OK) != 0)) {
    *error = S_ISDIR(status.st_mode) ? EISDIR : errno;
    return -1;
  }
  char* const resolved = exists ? realpath(path, nullptr) : nullptr;
  file.target = resolved != nullptr ? resolved : path;
  std::free(resolved);  // NOLINT(cppcoreguidelines-no-malloc): realpath's own
  int descriptor = -1;
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
  if (file.inPlace) descriptor = open(path, O_WRONLY | O_NOCTTY);
  for (int name = 0; !file.inPlace && descriptor < 0 && name < kTemporaryNames; ++name) {
    file.temporary =
        file.target + "." + std::to_string(getpid()) + "-" + std::to_string(name) + ".tmp";
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    descriptor = open(file.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (descriptor < 0 && errno != EEXIST) break;
    if (descriptor >= 0 && exists) static_cast<void>(fchmod(descriptor, status.st_mode & 07777));
  }
  if (descriptor < 0) *error = errno;
  return descriptor;
}

bool closeDescriptor(int descriptor) { return close(descriptor) == 0; }
bool duplicateOnto(int descriptor, int onto) { return dup2(descriptor, onto) >= 0; }
void removeFile(const Path& path) { static_cast<void>(unlink(path.c_str())); }

int renameOver(const Path& from, const Path& to) {
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

#endif

}  // namespace

/*** Standard output sent to a file ***/

bool beginOutputFile(const char* path, int* error) {
  OutputFile& file = outputFile;
  file = OutputFile{};
  const int descriptor = openForOutput(path, file, error);
  if (descriptor < 0) return false;
  // The new file may have been given standard output's descriptor, closed before.
  if (descriptor != kStandardOutput && !duplicateOnto(descriptor, kStandardOutput)) {
    *error = errno;
    static_cast<void>(closeDescriptor(descriptor));
    if (!file.inPlace) removeFile(file.temporary);
    return false;
  }
  if (descriptor != kStandardOutput) static_cast<void>(closeDescriptor(descriptor));
  file.active = true;
  return true;
}

// Standard output stays closed: nothing is written after the run.
bool endOutputFile(int* error) {
  *error = 0;
  OutputFile& file = outputFile;
  if (!file.active) return true;
  file.active = false;
  static_cast<void>(std::fflush(stdout));
  const bool closed = closeDescriptor(kStandardOutput);
  if (!closed && !standardOutputFailed()) *error = errno;
  bool written = closed && !standardOutputFailed();
  if (written && !file.inPlace) {
    *error = renameOver(file.temporary, file.target);
    written = *error == 0;
  }
  if (!written && !file.inPlace) removeFile(file.temporary);
  return written;
}

/*** Folders ***/

#ifdef _WIN32

bool makeFolder(const char* path, int* error) {
  Path wide;
  if (!widePath(path, wide)) {
    *error = EINVAL;
    return false;
  }
  if (CreateDirectoryW(wide.c_str(), nullptr) != 0) return true;
  const DWORD reason = GetLastError();
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return true;
    *error = ENOTDIR;
    return false;
  }
  *error = reason == ERROR_PATH_NOT_FOUND ? ENOENT : EACCES;
  return false;
}

bool pathExists(const char* path) {
  Path wide;
  return widePath(path, wide) && GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
}

#else

bool makeFolder(const char* path, int* error) {
  if (mkdir(path, 0777) == 0) return true;
  *error = errno;
  struct stat status {};
  if (*error != EEXIST || stat(path, &status) != 0) return false;
  if (S_ISDIR(status.st_mode)) return true;
  *error = ENOTDIR;
  return false;
}

bool pathExists(const char* path) {
  struct stat status {};
  return lstat(path, &status) == 0;
}

#endif

/*** Input files ***/

#ifdef _WIN32

bool openInputFile(const char* path, InputFile* file, int* error) {
  Path wide;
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
