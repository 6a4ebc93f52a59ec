// A built-in compiled unit rebuilt through the kit: its own source, with the
// macro that makes its copies replaced by the kit's (under a name of its
// own, so it loads beside the original).
#pragma once

#include_next "candidates/compiled_candidate.h"

#include "tiltyard/candidate.h"

#undef CANDIDATE_COMPILED_COPIES
#define CANDIDATE_COMPILED_COPIES(algorithm, body) TILTYARD_CANDIDATE(CompareStr_KIT_##algorithm, body)
