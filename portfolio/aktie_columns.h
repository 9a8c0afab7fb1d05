// The one column list of table aktie for every statement and script that
// writes all of a holding's columns.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace zintra {

struct TAktie;

// The number columns; how each is written is the writer's choice.
enum class AktieNumber { KaufKurs, Faktor, Stueck, Gebuehr1, Gebuehr2, Gebuehr3, Dividende };
using AktieNumberText = std::string (*)(AktieNumber column, double value);
// Every number as SqlReal writes it: the full value.
std::string FullNumber(AktieNumber column, double value);

// The columns after AktieID in table order, each with its value's SQL text.
std::vector<std::pair<const char*, std::string>> AktieColumnValues(const TAktie& a, int depot,
                                                                    AktieNumberText number = FullNumber);
// "insert into aktie values (0,depot,...)": a new row (0 asks for a new key).
std::string AktieInsertSql(const TAktie& a, int depot, AktieNumberText number = FullNumber);

}  // namespace zintra
