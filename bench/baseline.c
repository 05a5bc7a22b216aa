/* The dialogue in plain C stdio, with nothing checked and nothing flushed by
   hand: scanf for every value, printf for every text. Over a pipe or into a
   file its prompts wait in stdio's buffer while it reads. A yardstick for the
   benchmark only. */
#include <stdio.h>

int main(void) {
  int size = 0, count = 0, slots[20];
  printf("Enter the size of the hash table:  ");
  if (scanf("%d", &size) != 1 || size > 20) return 1;
  printf("\nEnter the number of elements: ");
  if (scanf("%d", &count) != 1) return 1;
  for (int i = 0; i < size; ++i) slots[i] = -1;
  printf("Enter Elements: ");
  for (int stored = 0; stored < count; ++stored) {
    int key = 0, attempt = 0, slot = 0, option = 0;
    if (scanf("%d", &key) != 1) return 1;
    do {
      printf("\n1.Linear Probing\n2.Quadratic Probing \nEnter your option: ");
      if (scanf("%d", &option) != 1) return 1;
      if (option != 1 && option != 2) printf("Invalid option. Using linear probing by default.\n");
      long long step = option == 2 ? (long long)attempt * attempt : attempt;
      slot = (int)((key % size + step) % size);
      attempt = (attempt + 1) % size;
    } while (slots[slot] != -1);
    slots[slot] = key;
  }
  printf("\nThe elements in the array are: ");
  for (int i = 0; i < size; ++i) printf("\n  Element at position %d: %d", i, slots[i]);
  return 0;
}
