/*
 * Defines the one state that each Random call advances, starting at 0.
 */
#include "platform/random.h"

namespace platform {
std::uint32_t RandSeed = 0;
}
