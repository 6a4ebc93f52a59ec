// The candidate table: data only; nothing else knows a candidate by name.
#include "candidates/candidate_table.h"

#include <cstdint>

TCompareStrFunction CompareStrFunction = nullptr;

#define CANDIDATE(name) \
  __attribute__((regparm(2))) std::int32_t name(const char*, const char*)

extern "C" {
CANDIDATE(CompareStr_ZAR_Pas_11_a);
CANDIDATE(CompareStr_ZAR_Pas_11_b);
CANDIDATE(CompareStr_ZAR_Pas_11_c);
CANDIDATE(CompareStr_ZAR_Pas_11_d);
CANDIDATE(CompareStr_ZAR_Pas_12_a);
CANDIDATE(CompareStr_ZAR_Pas_12_b);
CANDIDATE(CompareStr_ZAR_Pas_12_c);
CANDIDATE(CompareStr_ZAR_Pas_12_d);
CANDIDATE(CompareStr_ZAR_IA32_20_a);
CANDIDATE(CompareStr_ZAR_IA32_20_b);
CANDIDATE(CompareStr_ZAR_IA32_20_c);
CANDIDATE(CompareStr_ZAR_IA32_20_d);
CANDIDATE(CompareStr_ZAR_MMX_3_a);
CANDIDATE(CompareStr_ZAR_MMX_3_b);
CANDIDATE(CompareStr_ZAR_MMX_3_c);
CANDIDATE(CompareStr_ZAR_MMX_3_d);
CANDIDATE(CompareStr_ZAR_MMX_4_a);
CANDIDATE(CompareStr_ZAR_MMX_4_b);
CANDIDATE(CompareStr_ZAR_MMX_4_c);
CANDIDATE(CompareStr_ZAR_MMX_4_d);
CANDIDATE(CompareStr_ZAR_MMX_5_a);
CANDIDATE(CompareStr_ZAR_MMX_5_b);
CANDIDATE(CompareStr_ZAR_MMX_5_c);
CANDIDATE(CompareStr_ZAR_MMX_5_d);
CANDIDATE(CompareStr_ZAR_SSE2_3_a);
CANDIDATE(CompareStr_ZAR_SSE2_3_b);
CANDIDATE(CompareStr_ZAR_SSE2_3_c);
CANDIDATE(CompareStr_ZAR_SSE2_3_d);
CANDIDATE(CompareStr_YEB_IA32_17a);
CANDIDATE(CompareStr_YEB_IA32_17b);
CANDIDATE(CompareStr_YEB_IA32_17c);
CANDIDATE(CompareStr_YEB_IA32_17d);
CANDIDATE(CompareStr_VUT_IA32ext_1_a);
CANDIDATE(CompareStr_VUT_IA32ext_1_b);
CANDIDATE(CompareStr_VUT_IA32ext_1_c);
CANDIDATE(CompareStr_VUT_IA32ext_1_d);
CANDIDATE(CompareStr_NOM_IA32_3_a);
CANDIDATE(CompareStr_NOM_IA32_3_b);
CANDIDATE(CompareStr_NOM_IA32_3_c);
CANDIDATE(CompareStr_NOM_IA32_3_d);
CANDIDATE(CompareStr_NOM_PAS_2_a);
CANDIDATE(CompareStr_NOM_PAS_2_b);
CANDIDATE(CompareStr_NOM_PAS_2_c);
CANDIDATE(CompareStr_NOM_PAS_2_d);
CANDIDATE(CompareStr_QIS_IA32_1_a);
CANDIDATE(CompareStr_QIS_IA32_1_b);
CANDIDATE(CompareStr_QIS_IA32_1_c);
CANDIDATE(CompareStr_QIS_IA32_1_d);
CANDIDATE(CompareStr_YEB_IA32_16a);
CANDIDATE(CompareStr_YEB_IA32_16b);
CANDIDATE(CompareStr_YEB_IA32_16c);
CANDIDATE(CompareStr_YEB_IA32_16d);
CANDIDATE(CompareStr_YEB_PAS_1_a);
CANDIDATE(CompareStr_YEB_PAS_1_b);
CANDIDATE(CompareStr_YEB_PAS_1_c);
CANDIDATE(CompareStr_YEB_PAS_1_d);
CANDIDATE(CompareStr_YEB_IA32_12a);
CANDIDATE(CompareStr_YEB_IA32_12b);
CANDIDATE(CompareStr_YEB_IA32_12c);
CANDIDATE(CompareStr_YEB_IA32_12d);
CANDIDATE(CompareStr_YEB_IA32_14a);
CANDIDATE(CompareStr_YEB_IA32_14b);
CANDIDATE(CompareStr_YEB_IA32_14c);
CANDIDATE(CompareStr_YEB_IA32_14d);
CANDIDATE(CompareStr_YEB_IA32_15a);
CANDIDATE(CompareStr_YEB_IA32_15b);
CANDIDATE(CompareStr_YEB_IA32_15c);
CANDIDATE(CompareStr_YEB_IA32_15d);
}

#undef CANDIDATE

const std::array<CandidateEntry, kCandidateCount>& candidateTable() {
  static constexpr std::array<CandidateEntry, kCandidateCount> table{{
      {"CompareStrRTL", CompareStr},
      {"CompareStr_ZAR_Pas_11_a", CompareStr_ZAR_Pas_11_a},
      {"CompareStr_ZAR_Pas_11_b", CompareStr_ZAR_Pas_11_b},
      {"CompareStr_ZAR_Pas_11_c", CompareStr_ZAR_Pas_11_c},
      {"CompareStr_ZAR_Pas_11_d", CompareStr_ZAR_Pas_11_d},
      {"CompareStr_ZAR_Pas_12_a", CompareStr_ZAR_Pas_12_a},
      {"CompareStr_ZAR_Pas_12_b", CompareStr_ZAR_Pas_12_b},
      {"CompareStr_ZAR_Pas_12_c", CompareStr_ZAR_Pas_12_c},
      {"CompareStr_ZAR_Pas_12_d", CompareStr_ZAR_Pas_12_d},
      {"CompareStr_ZAR_IA32_20_a", CompareStr_ZAR_IA32_20_a},
      {"CompareStr_ZAR_IA32_20_b", CompareStr_ZAR_IA32_20_b},
      {"CompareStr_ZAR_IA32_20_c", CompareStr_ZAR_IA32_20_c},
      {"CompareStr_ZAR_IA32_20_d", CompareStr_ZAR_IA32_20_d},
      {"CompareStr_ZAR_MMX_3_a", CompareStr_ZAR_MMX_3_a},
      {"CompareStr_ZAR_MMX_3_b", CompareStr_ZAR_MMX_3_b},
      {"CompareStr_ZAR_MMX_3_c", CompareStr_ZAR_MMX_3_c},
      {"CompareStr_ZAR_MMX_3_d", CompareStr_ZAR_MMX_3_d},
      {"CompareStr_ZAR_MMX_4_a", CompareStr_ZAR_MMX_4_a},
      {"CompareStr_ZAR_MMX_4_b", CompareStr_ZAR_MMX_4_b},
      {"CompareStr_ZAR_MMX_4_c", CompareStr_ZAR_MMX_4_c},
      {"CompareStr_ZAR_MMX_4_d", CompareStr_ZAR_MMX_4_d},
      {"CompareStr_ZAR_MMX_5_a", CompareStr_ZAR_MMX_5_a},
      {"CompareStr_ZAR_MMX_5_b", CompareStr_ZAR_MMX_5_b},
      {"CompareStr_ZAR_MMX_5_c", CompareStr_ZAR_MMX_5_c},
      {"CompareStr_ZAR_MMX_5_d", CompareStr_ZAR_MMX_5_d},
      {"CompareStr_ZAR_SSE2_3_a", CompareStr_ZAR_SSE2_3_a},
      {"CompareStr_ZAR_SSE2_3_b", CompareStr_ZAR_SSE2_3_b},
      {"CompareStr_ZAR_SSE2_3_c", CompareStr_ZAR_SSE2_3_c},
      {"CompareStr_ZAR_SSE2_3_d", CompareStr_ZAR_SSE2_3_d},
      {"CompareStr_YEB_IA32_17_a", CompareStr_YEB_IA32_17a},
      {"CompareStr_YEB_IA32_17_b", CompareStr_YEB_IA32_17b},
      {"CompareStr_YEB_IA32_17_c", CompareStr_YEB_IA32_17c},
      {"CompareStr_YEB_IA32_17_d", CompareStr_YEB_IA32_17d},
      {"CompareStr_VUT_IA32ext_1_a", CompareStr_VUT_IA32ext_1_a},
      {"CompareStr_VUT_IA32ext_1_b", CompareStr_VUT_IA32ext_1_b},
      {"CompareStr_VUT_IA32ext_1_c", CompareStr_VUT_IA32ext_1_c},
      {"CompareStr_VUT_IA32ext_1_d", CompareStr_VUT_IA32ext_1_d},
      {"CompareStr_NOM_IA32_3_a", CompareStr_NOM_IA32_3_a},
      {"CompareStr_NOM_IA32_3_b", CompareStr_NOM_IA32_3_b},
      {"CompareStr_NOM_IA32_3_c", CompareStr_NOM_IA32_3_c},
      {"CompareStr_NOM_IA32_3_d", CompareStr_NOM_IA32_3_d},
      {"CompareStr_NOM_PAS_2_a", CompareStr_NOM_PAS_2_a},
      {"CompareStr_NOM_PAS_2_b", CompareStr_NOM_PAS_2_b},
      {"CompareStr_NOM_PAS_2_c", CompareStr_NOM_PAS_2_c},
      {"CompareStr_NOM_PAS_2_d", CompareStr_NOM_PAS_2_d},
      {"CompareStr_QIS_IA32_1_a", CompareStr_QIS_IA32_1_a},
      {"CompareStr_QIS_IA32_1_b", CompareStr_QIS_IA32_1_b},
      {"CompareStr_QIS_IA32_1_c", CompareStr_QIS_IA32_1_c},
      {"CompareStr_QIS_IA32_1_d", CompareStr_QIS_IA32_1_d},
      {"CompareStr_YEB_IA32_16_a", CompareStr_YEB_IA32_16a},
      {"CompareStr_YEB_IA32_16_b", CompareStr_YEB_IA32_16b},
      {"CompareStr_YEB_IA32_16_c", CompareStr_YEB_IA32_16c},
      {"CompareStr_YEB_IA32_16_d", CompareStr_YEB_IA32_16d},
      {"CompareStr_YEB_PAS_1_a", CompareStr_YEB_PAS_1_a},
      {"CompareStr_YEB_PAS_1_b", CompareStr_YEB_PAS_1_b},
      {"CompareStr_YEB_PAS_1_c", CompareStr_YEB_PAS_1_c},
      {"CompareStr_YEB_PAS_1_d", CompareStr_YEB_PAS_1_d},
      {"CompareStr_YEB_IA32_12_a", CompareStr_YEB_IA32_12a},
      {"CompareStr_YEB_IA32_12_b", CompareStr_YEB_IA32_12b},
      {"CompareStr_YEB_IA32_12_c", CompareStr_YEB_IA32_12c},
      {"CompareStr_YEB_IA32_12_d", CompareStr_YEB_IA32_12d},
      {"CompareStr_YEB_IA32_14_a", CompareStr_YEB_IA32_14a},
      {"CompareStr_YEB_IA32_14_b", CompareStr_YEB_IA32_14b},
      {"CompareStr_YEB_IA32_14_c", CompareStr_YEB_IA32_14c},
      {"CompareStr_YEB_IA32_14_d", CompareStr_YEB_IA32_14d},
      {"CompareStr_YEB_IA32_15_a", CompareStr_YEB_IA32_15a},
      {"CompareStr_YEB_IA32_15_b", CompareStr_YEB_IA32_15b},
      {"CompareStr_YEB_IA32_15_c", CompareStr_YEB_IA32_15c},
      {"CompareStr_YEB_IA32_15_d", CompareStr_YEB_IA32_15d},
  }};
  return table;
}
