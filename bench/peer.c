/* The dialogue in C with the least I/O a process can do: one read per MiB
   in, one write per MiB out, and a digit loop inline in main. It takes only
   well-formed answers (whole numbers, no comments, a size of 1 to 20), as a
   prepared stream gives them. A yardstick for the benchmark only: the peer
   that hashprobe is to be ahead of. */
#include <stdio.h>
#include <string.h>
#include <unistd.h>

enum { kMiB = 1 << 20 };
static char in[kMiB];
static long inEnd, inNext;
static char out[kMiB + 256];
static long outUsed;

static void flush(void) {
  for (long done = 0; done < outUsed;) {
    ssize_t wrote = write(1, out + done, (size_t)(outUsed - done));
    if (wrote <= 0) return;
    done += wrote;
  }
  outUsed = 0;
}

static void put(const char* text, long length) {
  if (outUsed + length > kMiB) flush();
  memcpy(out + outUsed, text, (size_t)length);
  outUsed += length;
}

static int nextByte(void) {
  if (inNext == inEnd) {
    inEnd = read(0, in, sizeof in);
    inNext = 0;
    if (inEnd <= 0) return -1;
  }
  return (unsigned char)in[inNext++];
}

int main(void) {
  static const char kMenu[] = "\n1.Linear Probing\n2.Quadratic Probing \nEnter your option: ";
  static const char kInvalid[] = "Invalid option. Using linear probing by default.\n";
  int slots[20];
  long long size = 0, attempt = 0;
  int count = 0, stored = 0, key = 0, state = 0; /* 0 size, 1 count, 2 key, 3 option */
  put("Enter the size of the hash table:  ", 35);
  for (;;) {
    int byte = nextByte();
    while (byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t') byte = nextByte();
    if (byte < 0) break;
    int value = 0, negative = byte == '-';
    if (negative) byte = nextByte();
    for (; byte >= '0' && byte <= '9'; byte = nextByte()) value = value * 10 + (byte - '0');
    if (negative) value = -value;
    if (state == 0) {
      size = value;
      put("\nEnter the number of elements: ", 31);
      state = 1;
    } else if (state == 1) {
      count = value;
      for (int slot = 0; slot < size; ++slot) slots[slot] = -1;
      put("Enter Elements: ", 16);
      state = count > 0 ? 2 : 4;
    } else if (state == 2) {
      key = value;
      attempt = 0;
      put(kMenu, sizeof kMenu - 1);
      state = 3;
    } else if (state == 3) {
      long long home = key % size, slot;
      if (value == 2) {
        slot = (attempt * attempt + home) % size;
      } else {
        if (value != 1) put(kInvalid, sizeof kInvalid - 1);
        slot = (attempt + home) % size;
      }
      if (++attempt == size) attempt = 0;
      if (slots[slot] != -1) {
        put(kMenu, sizeof kMenu - 1);
      } else {
        slots[slot] = key;
        state = ++stored < count ? 2 : 4;
      }
    }
    if (state == 4) break;
  }
  put("\nThe elements in the array are: ", 32);
  for (int position = 0; position < size; ++position) {
    char line[64];
    int length =
        snprintf(line, sizeof line, "\n  Element at position %d: %d", position, slots[position]);
    put(line, length);
  }
  flush();
  return 0;
}
