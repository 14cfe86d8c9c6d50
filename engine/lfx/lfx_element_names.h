#pragma once
// Data-source, key-field and flow fields of the text, 1D-barcode and 2D-barcode records.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/lfx/lfx_frame.h"

namespace orvane::lfx {

// The data-source name of a record that has one (text, barcode and grid records); empty otherwise.
std::u16string DataSourceNameOf(const ElementFrame& frame);

// Registers a data-bound text, 1D or 2D record: its name in `keyNames` when it is a key field,
// its flow identifier in `flowIds` and (name, identifier) in `flowSources` when it takes a flow.
void RegisterElementNames(const ElementFrame& frame, std::vector<std::u16string>& keyNames,
                          std::set<std::u16string>& flowIds,
                          std::map<std::u16string, std::u16string>& flowSources);

// The flow request text: for each identifier in order, {"FFlowID": identifier, "FDataSource": the
// names that take it, in name order}, as styled JSON. False and an empty text when no identifier
// has a name.
bool WriteFlowDataSources(const std::set<std::u16string>& flowIds,
                          const std::map<std::u16string, std::u16string>& flowSources, std::string& out);

}  // namespace orvane::lfx
