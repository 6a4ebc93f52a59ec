// Loads the shared objects named on the command line as the program does
// and lists their entries (name and alignment digit), or prints the one line
// that says why a file cannot be loaded and exits with 1. Lets the tests
// check objects built outside this tree, such as the examples.
#include <iostream>
#include <string>
#include <vector>

#include "candidates/candidate_loader.h"
#include "candidates/function_address.h"

int main(int argc, char** argv) {
  try {
    const auto loaded = candidates::LoadedCandidates::load(std::vector<std::string>(argv + 1, argv + argc));
    for (const candidates::CandidateEntry& entry : loaded.entries())
      std::cout << entry.shownName << '\t' << candidates::functionAddressChar(entry.function) << '\n';
  } catch (const candidates::CandidateLoadError& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
