#pragma once
// Fields of the line-oriented printer commands, for the job readers: comma- or space-separated values,
// quoted data with the escapes of its language, and the command lines of a job whose graphic commands
// carry binary rows.

#include <string>
#include <string_view>
#include <vector>

namespace kest::test {

// How a language escapes a double quote (and more) inside quoted data.
enum class QuoteEscapes {
  kBackslash,  // \" \\ \r \n
  kBracketed,  // \["] \[R] \[A]; a backslash alone is itself
};

struct CommandField {
  std::string text;  // quoted data with the escapes undone
  bool quoted = false;
};

// Splits "a,b,"data",c" at the separator outside quotes. False with a reason for an unclosed quote,
// an unknown escape or a control byte inside quoted data (a printer would end the field or act on it).
bool SplitFields(std::string_view args, char separator, QuoteEscapes escapes, std::vector<CommandField>& out,
                 std::string& error);

// The value of a hexadecimal digit (either case), -1 for any other character.
int HexDigit(char c);

// A whole decimal number, optionally negative; false for anything else.
bool ParseNumber(std::string_view text, int& value);
// Every field a number.
bool ParseNumbers(const std::vector<CommandField>& fields, std::vector<int>& values);

// One command of a job: its text up to CR LF, or for a graphic command its text up to and with the
// last comma before the rows and the rows that follow.
struct CommandLine {
  std::string text;
  std::string rows;
};

// Splits a job into command lines ending in CR LF. graphicPrefix names the command whose
// fieldsBeforeRows numbers, each ended by a comma, are followed by its rows and CR LF: the third and
// fourth of them are the bytes a row and the number of rows. False with a reason when a line or the
// rows are cut short.
bool SplitCommandLines(const std::string& job, std::string_view graphicPrefix, int fieldsBeforeRows,
                       std::vector<CommandLine>& out, std::string& error);

}  // namespace kest::test
