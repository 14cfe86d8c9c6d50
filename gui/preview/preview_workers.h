#pragma once
// The preview's platform calls: a label file by id or by code, and the serial numbers of print
// records. Each runs on this thread or as a worker (gui/kernel/record_worker.h) that posts its record
// back to the kernel's window.

#include "common/label_platform/request_records.h"
#include "gui/kernel/record_worker.h"

namespace orvane {
class DataService;
}  // namespace orvane

namespace kest::gui {

using LabelFileRecord = orvane::HttpPostParams<orvane::LabelInfo>;
using FlowNumbersRecord = orvane::HttpPostParams<orvane::FlowPrintInfo>;

// The label file of the payload's id (its code with byCode) into the record's result (the content
// type in its text, the body); the call's code.
int FetchLabelFile(orvane::DataService& client, LabelFileRecord& record, bool byCode);

// Asks every flow source of the payload, in order, for as many numbers as there are records and
// applies each reply; the last code. The result's text keeps the reason of the first source that
// gave no usable numbers (empty when every source did).
int FetchFlowNumbers(orvane::DataService& client, FlowNumbersRecord& record);

// Worker bodies, task = RecordTask<...>*.
unsigned LoadLabelFileThread(void* task);
unsigned LoadLabelFileByCodeThread(void* task);
unsigned LoadFlowNumbersThread(void* task);

}  // namespace kest::gui
