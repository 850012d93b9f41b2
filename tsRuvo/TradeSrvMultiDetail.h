#pragma once
// Shared rules of the multi-market order pages (eXMultiOrder, eXMultiCancelOrder): the market
// of an order, the pending typed orders of the caller's groups, and the reading of an answer
// of one "Data" element per group into the result's order blocks.

#include <string>

#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvParseSink.h"

namespace pugi {
class xml_node;
}

class CTradeSrvAnswerParser;
class CTradeSrvRecordBase;
class CTradeSrvRequest;
class CTradeSrvResult;

namespace tsmulti {

// Market kinds of the accounts, and the parser context of each answer table.
enum : int { kStock = 1, kFutures = 2, kHK = 3 };

// The answer tables of one order page, one per market kind.
struct AnswerTables {
  const TradeSrvAnswerEntry* stock;
  const TradeSrvAnswerEntry* futures;
  const TradeSrvAnswerEntry* hk;
};

// The market kind of the first account of the list (0 without one).
int MarketOf(const TradeSrvAccountList& accounts);

// Takes the typed order over and appends it to the last group of the caller's holder; without
// a holder or a group it is freed.
void AddPendingOrder(CTradeSrvResult* result, CTradeSrvRecordBase* order);

// One order block per "Data" of the answer, its rows read with the table of its mk (any letter
// case; another mk makes a block without records). 1 when the answer was read.
int ReadOrderBlocks(const pugi::xml_node& resultNode, CTradeSrvResult* result,
                    const AnswerTables& tables, CTradeSrvRequest* request);

// "8200" when the row carries an error (F1 or F2), else "0"; written to F0.
std::string WriteRowOutcome(CTradeSrvAnswerParser* parser);
// The text, or "0" when empty.
std::string TextOrZero(const std::string& text);
// "1" when the text is Y in either case, else "0".
std::string YesFlag(const std::string& text);
// F8, F9 and F10 from the server's Code and CodeMsg.
void WriteCodeFields(CTradeSrvAnswerParser* parser, const std::string& code,
                     const std::string& codeMsg);

// The row's output fields appended as a record of the last order block.
void AppendBlockRecord(CTradeSrvAnswerParser* parser);
// The typed order of the row: element rowIndex of the holder's group of the current block;
// null when there is none.
CTradeSrvRecordBase* TypedOrderOf(CTradeSrvAnswerParser* parser, int rowIndex);

// The difference of two texts read as integers, in decimal.
std::string IntDifference(const std::string& a, const std::string& b);

}  // namespace tsmulti
