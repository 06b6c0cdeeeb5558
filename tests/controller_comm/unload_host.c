/* A host that loads the link library at run time, starts a send that no
 * controller answers, clears its notice target, cleans up and unloads the
 * library at once. Exits 0 when it got that far and the library left no
 * thread behind (one still running after the unload would crash it). With
 * "exit" it ends the process instead, with the send still waiting for its
 * reply: the exit handlers must not pull anything from under the library's
 * threads.
 *   unload_host LIBRARY PORT [exit]   (PORT: a UDP port of 127.0.0.1 that never answers) */
#include <dirent.h>
#include <dlfcn.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef int32_t (*Startup)(int32_t);
typedef uintptr_t (*SetNotify)(uintptr_t, int32_t);
typedef int32_t (*OpenDev)(int32_t, int32_t, int32_t);
typedef int32_t (*Read)(int32_t, int32_t, int32_t);
typedef int32_t (*Send)(int32_t, const char *, int32_t);
typedef int32_t (*Cleanup)(void);

static void *symbol(void *library, const char *name) {
  void *found = dlsym(library, name);
  if (found == NULL) {
    fprintf(stderr, "unload_host: %s missing\n", name);
    exit(3);
  }
  return found;
}

enum { kMaxThreads = 64 };

/* The ids of this process's threads, from /proc/self/task; -1 when they
 * cannot be read. */
static int threadIds(long *ids) {
  DIR *dir = opendir("/proc/self/task");
  if (dir == NULL) return -1;
  int count = 0;
  const struct dirent *entry;
  while ((entry = readdir(dir)) != NULL && count < kMaxThreads) {
    if (entry->d_name[0] != '.') ids[count++] = atol(entry->d_name);
  }
  closedir(dir);
  return count;
}

/* Waits, for at most 10 s, until every thread of the process is one of the
 * `known` ones (a joined thread leaves the list a moment after its join). */
static int onlyThreadsOf(const long *known, int knownCount) {
  const struct timespec step = {0, 1000 * 1000};
  for (int waited = 0; waited < 10000; ++waited) {
    long now[kMaxThreads];
    const int count = threadIds(now);
    if (count < 0) return 1;
    int stranger = 0;
    for (int i = 0; i < count && !stranger; ++i) {
      stranger = 1;
      for (int k = 0; k < knownCount; ++k) {
        if (now[i] == known[k]) stranger = 0;
      }
    }
    if (!stranger) return 1;
    nanosleep(&step, NULL);
  }
  return 0;
}

static void *nothing(void *arg) { return arg; }

int main(int argc, char **argv) {
  if (argc != 3 && argc != 4) {
    fprintf(stderr, "usage: unload_host LIBRARY PORT [exit]\n");
    return 2;
  }
  /* A sanitizer's runtime may start a thread of its own along with the
   * process's first one: make that happen before the threads are counted. */
  pthread_t first;
  if (pthread_create(&first, NULL, nothing, NULL) == 0) pthread_join(first, NULL);
  long threadsBefore[kMaxThreads];
  const int threadsBeforeCount = threadIds(threadsBefore);
  void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == NULL) {
    fprintf(stderr, "unload_host: %s\n", dlerror());
    return 2;
  }
  Startup startup = (Startup)symbol(library, "PLC_Startup");
  SetNotify setNotify = (SetNotify)symbol(library, "PLC_SetNotify");
  OpenDev openDev = (OpenDev)symbol(library, "PLC_OpenDev");
  Read read = (Read)symbol(library, "CMD_Read");
  Send send = (Send)symbol(library, "PLC_Send");
  Cleanup cleanup = (Cleanup)symbol(library, "PLC_Cleanup");

  startup(-1);
  setNotify(12345, 0x4C8); /* no such window: the notice goes nowhere */
  const int32_t slot = openDev(2, 9600, 0);
  if (slot < 0 || read(1, 0, 64) != 1 || send(slot, "127.0.0.1", atoi(argv[2])) < 2) {
    fprintf(stderr, "unload_host: the send did not start\n");
    return 4;
  }
  if (argc == 4) exit(0);
  setNotify(0, 0);
  cleanup();
  if (dlclose(library) != 0) {
    fprintf(stderr, "unload_host: %s\n", dlerror());
    return 5;
  }
  /* Every thread the library started is gone, or the host fails here. */
  if (threadsBeforeCount >= 0 && !onlyThreadsOf(threadsBefore, threadsBeforeCount)) {
    fprintf(stderr, "unload_host: a thread of the library outlived the unload\n");
    return 6;
  }
  return 0;
}
