// The alignment digit (last hexadecimal digit of the entry address) each
// table entry must have, in table order: the baseline, then each
// algorithm's copies a to d. Shared by the table test and the end-to-end
// runs, which read the digits back from the report files.
#pragma once

namespace testsupport {

inline constexpr char kPlacement[] =
    "4"
    "C408" "0C84" "0C84" "C840" "048C" "C408" "048C" "48C0" "8C04" "840C"
    "8C04" "084C" "084C" "48C0" "48C0" "048C" "C408";

}  // namespace testsupport
