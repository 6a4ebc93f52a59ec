/* A descriptor of a kit version newer than the tool's. */
#define TILTYARD_KIT_TYPES_ONLY
#include <tiltyard/candidate.h>

TILTYARD_EXPORT const struct TiltyardCandidates TILTYARD_DESCRIPTOR = {TILTYARD_KIT_VERSION + 98,
                                                                      sizeof(struct TiltyardAlgorithm), 0, 0};
