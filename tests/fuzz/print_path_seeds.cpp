// Writes the seed inputs of print_path_fuzz into a folder: the hostile labels and records (label
// scripts, format rules, over-long texts, labels and records that once took too much memory), a label
// of each element kind, a few small scripted ones and labels of several scripted elements.
//   print_path_seeds <folder>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/fuzz/print_path_input.h"
#include "tests/support/element_kind_labels.h"
#include "tests/support/hostile_labels.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  std::vector<kest::test::HostileCase> seeds = kest::test::HostileCases();
  for (kest::test::HostileCase& kind : kest::test::ElementKindCases()) seeds.push_back(std::move(kind));
  for (kest::test::HostileCase& memory : kest::test::MemoryCases()) seeds.push_back(std::move(memory));
  const char* scripts[] = {
      "function format(r) return kest_gs1_128('01', '09501101020917', '10', r.t) end",
      "function format(r) kest_data_set('n', r.t) return kest_data_get('n') .. kest_date('yyyy-MM-dd') end",
      "function format(r) return (r.t:gsub('(%w+)', '<%1>')) end",
      "function format(r) return kest_time_add(1704844800, 1, 'month') end",
  };
  int n = 0;
  for (const char* script : scripts)
    seeds.push_back({"small_script_" + std::to_string(n++), kest::test::ScriptedTextLabel(script), "{\"t\":\"ab c\"}"});
  // Several scripted elements sharing one record's data store, and more scripts than the print call's
  // budget lets run.
  seeds.push_back({"shared_store_scripts",
                   kest::test::ManyScriptedTextsLabel(
                       4, "function format(r) local n = (kest_data_get('n') or '') .. r.t kest_data_set('n', n) "
                          "return n end"),
                   "{\"t\":\"ab\"}"});
  seeds.push_back({"endless_scripts",
                   kest::test::ManyScriptedTextsLabel(3, "function format(r) while true do end end"), "{\"t\":\"x\"}"});
  for (const kest::test::HostileCase& seed : seeds) {
    std::ofstream file(std::string(argv[1]) + "/" + seed.name, std::ios::binary);
    file << kest::fuzz::JoinPrintPathInput(seed.label, seed.record);
    if (!file) return 1;
  }
  return 0;
}
