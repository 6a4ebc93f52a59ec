// The run record of a batch: the tool, the machine, the batch's conditions
// and each entry's figures, assembled once the batch has ended.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "candidates/candidate_loader.h"
#include "reports/run_record.h"
#include "workbench/batch_runs.h"

namespace workbench {

// The texts of the run block's second header line and the processor tag,
// which the record repeats.
struct RunBlockTexts {
  std::string os, cpu, details, cpuString;
};

// The --candidate files as the record names them; none without `loaded`.
std::vector<reports::LoadedFile> loadedFilesRecord(const candidates::LoadedCandidates* loaded);

// `loaded` names the --candidate files whose routines the run had.
reports::RunRecord validationRecord(const ValidationBatch& batch, const RunBlockTexts& texts,
                                    std::time_t finished, const std::vector<reports::LoadedFile>& loaded = {});
reports::RunRecord benchmarkRecord(const BenchmarkBatch& batch, const std::vector<BatchEntry>& entries,
                                   const RunBlockTexts& texts, std::time_t finished,
                                   const std::vector<reports::LoadedFile>& loaded = {});

}  // namespace workbench
