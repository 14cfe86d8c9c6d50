#pragma once
// The print records of the preview before they become pages: each record's copies and serial copies
// from the template's data sources, the serial expansion, and the pages with their numbers.

#include <json/value.h>

namespace orvane {

class UIBasePrint;

// Special members of a print record.
inline constexpr char16_t kPrintCopiesName[] = u"$打印份数$";
inline constexpr char16_t kSerialCopiesName[] = u"$流水份数$";
inline constexpr char kPrintCopiesMember[] = "$打印份数$";
inline constexpr char kSerialCopiesMember[] = "$流水份数$";
inline constexpr char kSerialNumberMember[] = "$流水页码$";
inline constexpr char kPageNumberMember[] = "$页码$";
inline constexpr char kPageCountMember[] = "$总页数$";

// With the template's data source "$打印份数$": every record (an object or null) whose evaluated
// text is an integer above 0 gets that many copies, at most 10000.
void ApplyCopyCounts(const UIBasePrint& print, Json::Value& records);

// Every record (an object or null; anything else is left out) serialCopies times, or serialCopies
// times its own serial copies (from the template's "$流水份数$" data source, or else its own member),
// at most 10000, each copy numbered by "$流水页码$" from 1. A record whose data source does not give
// a number is copied serialCopies times without numbers.
Json::Value ExpandSerialCopies(const UIBasePrint& print, const Json::Value& records, int serialCopies);

// Replaces the control's pages by the records, numbered by "$页码$" of "$总页数$": with group and a
// paper of several labels, consecutive records share a page (an array), else one page a record.
// Returns the number of pages.
int BuildPages(UIBasePrint& print, Json::Value& records, bool group);

// Labels on one sheet of the control's paper (columns x rows, each at least 1).
int LabelsPerSheet(const UIBasePrint& print);

}  // namespace orvane
