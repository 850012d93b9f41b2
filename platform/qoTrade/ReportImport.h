#pragma once
// The reading of the report records into the order model's entries (OrderImportReport.cpp):
// each answers false for a garbled record (a text without its end, an unknown kind or side, a
// number that is no number, a negative quantity), which the order model then skips.

#include <initializer_list>

#include "KELProxy/ReportRecords.h"
#include "qoTrade/ReportOrders.h"

namespace report_import {

bool Finite(std::initializer_list<double> values);
bool ReadCredit(const KEL_F023_REC& rec, CCredit* credit);
bool ReadCredit(const KEL_F024_REC& rec, CCredit* credit);
bool ReadHolding(const KEL_F011_REC& rec, CHolding* holding);
bool ReadPosition(const KEL_Q030_REC& rec, CPairOrder* pair);
bool ReadPosition(const KEL_Q050_REC& rec, CPairOrder* pair);
bool ReadOffset(const KEL_Q020_REC& rec, CPairOrder* pair);
bool ReadFill(const MSG_MATCH_REC& rec, COrder* fill);
// Seconds since 1970 of a local date (yyyymmdd) and time (hhmmss); 0 for no date.
int32_t LocalTime(int date, int time);

}  // namespace report_import
