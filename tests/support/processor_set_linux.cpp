/*
 * Answers affinity questions from the calling thread's mask, which pid 0 selects, and pins that
 * thread by replacing the mask with a single processor.
 */
#include "tests/support/processor_set.h"

#include <sched.h>

namespace testsupport {

bool mayRunOn(unsigned processor) {
  cpu_set_t allowed;
  // A failed query counts as not allowed.
  return sched_getaffinity(0, sizeof allowed, &allowed) == 0 && processor < CPU_SETSIZE &&
         CPU_ISSET(processor, &allowed);
}

bool mayRunOnFirst(unsigned n) {
  for (unsigned i = 0; i < n; ++i)
    if (!mayRunOn(i)) return false;
  return true;
}

int currentProcessor() { return sched_getcpu(); }

void stayOnCurrentProcessor() {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  sched_setaffinity(0, sizeof one, &one);
}

}  // namespace testsupport
