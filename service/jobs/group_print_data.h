#pragma once
// The records of a label job grouped into sheets of `recordsPerSheet` records.

#include <json/value.h>

#include <vector>

namespace kest::service {

// With more than one record per sheet each sheet is an array of records (a last shorter one takes
// the rest); with one, each sheet is the record itself. Records are objects or null; false for any
// other record or data type.
bool GroupPrintData(int recordsPerSheet, const Json::Value& data, std::vector<Json::Value>& sheets);

}  // namespace kest::service
