// Product names of Intel and AMD processors from before the brand string,
// looked up by family and model.
#include "sysinfo/SystemInfoUnit.h"

namespace {

// Models firstModel to lastModel of one family share a name.
struct NamedModels {
  // All three numbers are matched together, so a model number means nothing without its family.
  int family;
  // Both ends are included; a single model has firstModel equal to lastModel.
  int firstModel, lastModel;
  const char* name;
};

// No two ranges of a family overlap, so the order of the rows does not affect the answer. Keep it
// so when adding one: the first match wins.
const NamedModels kIntelNames[] = {
    {4, 0, 1, "Intel 486 DX"},
    {4, 2, 2, "Intel 486 SX"},
    {4, 3, 3, "Intel 486 DX/2"},
    {4, 4, 4, "Intel 486 SL"},
    {4, 5, 5, "Intel 486 SX/2"},
    {4, 7, 7, "Intel 486 DX/2-WB"},
    {4, 8, 8, "Intel 486 DX/4"},
    {4, 9, 9, "Intel 486 DX/4-WB"},
    {5, 0, 2, "Intel Pentium"},
    {5, 4, 4, "Intel Pentium MMX"},
    {5, 7, 7, "Intel Mobile Pentium"},
    {5, 8, 8, "Intel Mobile Pentium MMX"},
    {6, 1, 1, "Intel Pentium Pro"},
    {6, 3, 3, "Intel Pentium II [Klamath]"},
    {6, 5, 5, "Intel Pentium II [Deschutes]"},
    {6, 6, 6, "Intel Celeron [Mendocino]"},
    {6, 7, 7, "Intel Pentium III [Katmai]"},
    {6, 8, 8, "Intel Pentium III [Coppermine]"},
    {6, 9, 9, "Intel Pentium M [Banias]"},
    {6, 10, 10, "Intel Pentium III Xeon"},
    {6, 11, 11, "Intel Pentium III"},
    {6, 13, 13, "Intel Pentium M [Dothan]"},
    {15, 0, 1, "Pentium 4 [Willamette]"},
    {15, 2, 2, "Pentium 4 [Northwood]"},
    {15, 3, 4, "Pentium 4 [Prescott]"},
};

const NamedModels kAmdNames[] = {
    {4, 3, 3, "AMD 486 DX/2"},
    {4, 7, 7, "AMD 486 DX/2-WB"},
    {4, 8, 8, "AMD 486 DX/4"},
    {4, 9, 9, "AMD 486 DX/4-WB"},
    {4, 14, 14, "AMD Am5x86-WT"},
    {4, 15, 15, "AMD Am5x86-WB"},
    {5, 0, 0, "AMD K5/SSA5"},
    {5, 1, 3, "AMD K5"},
    {5, 6, 7, "AMD K6"},
    {5, 8, 8, "AMD K6-2"},
    {5, 9, 9, "AMD K6-3"},
    {5, 13, 13, "AMD K6-2+ / K6-III+"},
    {6, 0, 2, "AMD Athlon"},
    {6, 3, 3, "AMD Duron"},
    {6, 4, 4, "AMD Athlon [Thunderbird]"},
    {6, 6, 6, "AMD Athlon [Palamino]"},
    {6, 7, 7, "AMD Duron [Morgan]"},
    {6, 8, 8, "AMD Athlon [Thoroughbred]"},
    {6, 10, 10, "AMD Athlon [Barton]"},
    {15, 4, 4, "AMD Athlon 64"},
    {15, 5, 5, "AMD Athlon 64 FX / Opteron"},
};

// Taking the array by reference lets N follow from the table, so a new row needs no count changed
// elsewhere.
template <std::size_t N>
std::string lookUp(const NamedModels (&table)[N], int family, int model) {
  // Intel family 15, model 4 lies in the row 3 to 4 and gives "Pentium 4 [Prescott]"; family 5,
  // model 3 falls between the rows 0 to 2 and 4 and matches none.
  for (const NamedModels& row : table)
    if (row.family == family && row.firstModel <= model && model <= row.lastModel)
      return row.name;
  return {};
}

}  // namespace

// The vendor must match exactly, case included. An unknown vendor and an unlisted model both give
// an empty string, so a caller cannot tell them apart.
std::string GetCPUName(const std::string& VendorString, int CPUFamily, int CPUModel) {
  if (VendorString == "GenuineIntel") return lookUp(kIntelNames, CPUFamily, CPUModel);
  if (VendorString == "AuthenticAMD") return lookUp(kAmdNames, CPUFamily, CPUModel);
  return {};
}
