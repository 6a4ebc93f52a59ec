// A compiled candidate that counts its calls and hands them to another
// function, so tests can see exactly how often the catalogue called.
#pragma once

#include <cstdint>

#include "candidates/CompareStr.h"

struct CallCounter {
  static inline long calls = 0;
  static inline TCompareStrFunction target = CompareStr;

  __attribute__((regparm(2))) static std::int32_t candidate(const char* S1, const char* S2) {
    ++calls;
    return target(S1, S2);
  }

  // Selects the counting candidate, forwarding to `forwardTo`, from zero.
  static void select(TCompareStrFunction forwardTo) {
    calls = 0;
    target = forwardTo;
    CompareStrFunction = candidate;
  }
};
