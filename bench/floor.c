/* The least a process can do for a stream: read all of standard input and
   write as many bytes as hashprobe writes, one read and one write per MiB.
   Usage: floor BYTES_TO_WRITE < input > output */
#include <stdlib.h>
#include <unistd.h>

static char buffer[1 << 20];

int main(int argc, char** argv) {
  long long left = argc > 1 ? atoll(argv[1]) : 0;
  while (read(0, buffer, sizeof buffer) > 0) {
  }
  while (left > 0) {
    size_t chunk = left < (long long)sizeof buffer ? (size_t)left : sizeof buffer;
    ssize_t wrote = write(1, buffer, chunk);
    if (wrote <= 0) return 1;
    left -= wrote;
  }
  return 0;
}
