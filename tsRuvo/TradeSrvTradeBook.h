#pragma once
// The reading shared by the two trade book pages ("eQueryTrade.aspx", "eQueryTrade2.aspx"):
// their answers hold several "Data" elements marked by "Type" (0 orders with their match
// details, 1 matches, 2 positions per symbol), and every row becomes a typed record of the
// caller's result record; no records text is written. The later page (withLater) reads the
// conditions, the third order flag and the reject flag, keeps milliseconds and splits the
// position quantities into whole and odd lots.

#include <pugixml.hpp>

class CTradeSrvAnswerParser;
class CTradeSrvRequest;
class CTradeSrvResult;

namespace tsstock {

// Reads every typed "Data" element in document order through the request's row handlers; 1
// whatever the answer holds.
int ReadTradeBook(const pugi::xml_node& answer, CTradeSrvResult* result,
                  CTradeSrvRequest* request, bool withLater);
// Kind 0 by "CreateTime", kind 1 by "TDate" and "MatchTime", kind 2 by the "StockID" bytes;
// 0 for any other kind.
int CompareTradeBookRows(int kind, const pugi::xml_node& a, const pugi::xml_node& b);
// The record of the row's kind, appended to the result record (nothing without one).
void AddTradeBookRecord(CTradeSrvRequest* request, int kind, CTradeSrvAnswerParser* parser,
                        bool withLater);
// A match detail for the order record of the row being read.
void AddTradeBookDetail(CTradeSrvAnswerParser* parser);

}  // namespace tsstock
