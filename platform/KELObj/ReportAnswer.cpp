// The report server's answers into the records the client library hands out. The server is
// outside input: a row with a missing or malformed value, or a text too long for its field, is
// skipped with a log line; a header that is garbled leaves its block without a header.

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "KELObj/KELLog.h"
#include "KELObj/ReportService.h"

namespace kelobj {

namespace {

// One element's values, read strictly: a value that is missing or not wholly a number fails
// the element.
class CRowReader {
 public:
  explicit CRowReader(pugi::xml_node node) : m_node(node) {}
  bool ok() const { return m_ok; }

  // The field is zeroed first, so a failed or missing value leaves it empty. N counts the
  // terminator: a char[8] takes up to 7 characters and an eighth fails the element, also when the
  // value is optional. An optional value that is absent or empty is accepted.
  template <size_t N>
  void Text(const char* name, char (&field)[N], bool required = true) {
    std::memset(field, 0, N);
    const pugi::xml_attribute a = m_node.attribute(name);
    const char* value = a ? a.value() : "";
    if ((required && !*value) || std::strlen(value) >= N) {
      m_ok = false;
      return;
    }
    std::memcpy(field, value, std::strlen(value));
  }
  void Char(const char* name, char* out, const char* allowed) {
    const char* value = m_node.attribute(name).value();
    // The length is tested first because strchr also finds the terminator of allowed, which would
    // let an empty value through. On failure *out keeps what the caller had there.
    if (std::strlen(value) != 1 || !std::strchr(allowed, value[0])) {
      m_ok = false;
      return;
    }
    *out = value[0];
  }
  // Values come back rather than through pointers: the records' fields are packed.
  int32_t Int(const char* name, bool required = true) {
    const pugi::xml_attribute a = m_node.attribute(name);
    // Optional covers absence alone: a missing optional value reads as 0, while one that is
    // present must still be a valid number.
    if (!a) {
      if (required) m_ok = false;
      return 0;
    }
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(a.value(), &end, 10);
    // An empty value, trailing characters as in 12a, and numbers outside 32 bits are refused;
    // 2147483647 passes and 2147483648 does not. The range is tested because long can be wider
    // than the result.
    if (!*a.value() || *end || errno || v < INT32_MIN || v > INT32_MAX) {
      m_ok = false;
      return 0;
    }
    return static_cast<int32_t>(v);
  }
  double Real(const char* name, bool required = true) {
    const pugi::xml_attribute a = m_node.attribute(name);
    if (!a) {
      if (required) m_ok = false;
      return 0;
    }
    char* end = nullptr;
    const double v = std::strtod(a.value(), &end);
    // strtod also reads inf and nan, and turns 1e999 into infinity; isfinite keeps these out of
    // the records.
    if (!*a.value() || *end || !std::isfinite(v)) {
      m_ok = false;
      return 0;
    }
    return v;
  }

 private:
  pugi::xml_node m_node;
  // Goes false with the first bad value and never back, so a caller can read a whole element and
  // test ok() once at the end.
  bool m_ok = true;
};

// Adds the record's raw bytes behind the earlier ones, so records holds recordCount times sizeof
// rec bytes. One block must get one record type, the one RecordSizeOf names for its kind.
template <class Rec>
void Append(CBlock* block, const Rec& rec) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&rec);
  block->records.insert(block->records.end(), bytes, bytes + sizeof rec);
  ++block->recordCount;
}

template <class Rec>
void SetHeader(CBlock* block, const Rec& rec) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&rec);
  block->header.assign(bytes, bytes + sizeof rec);
}

// The prefix builds the attribute names: an empty one reads Symbol and Side, Leg2 reads Leg2Symbol
// and Leg2Side. An optional leg without a symbol is left there, zeroed by the caller; once a
// symbol is given, side, quantity and price are required.
void ReadLeg(CRowReader& r, const char* prefix, KEL_FO_LEG* leg, bool required = true) {
  const std::string p(prefix);
  r.Text((p + "Symbol").c_str(), leg->szSymbol, required);
  if (!required && !leg->szSymbol[0]) return;
  r.Char((p + "Side").c_str(), &leg->cSide, "BS");
  leg->nQty = r.Int((p + "Qty").c_str());
  leg->dPrice = r.Real((p + "Price").c_str());
}

// One row into the block's record; false: the row is garbled.
bool ReadRow(const std::string& kind, pugi::xml_node row, CBlock* block) {
  CRowReader r(row);
  if (kind == "F011") {
    KEL_F011_REC rec{};
    r.Text("Symbol", rec.szSymbol);
    // The margin and short-sale kinds stay 0 when the server names none.
    static const char* const kinds[3] = {"", "Margin", "Short"};
    for (int k = 0; k < 3; ++k) {
      const std::string p(kinds[k]);
      const bool required = k == 0;
      rec.nPrev[k] = r.Int((p + "Prev").c_str(), required);
      rec.nBuy[k] = r.Int((p + "Buy").c_str(), required);
      rec.nSell[k] = r.Int((p + "Sell").c_str(), required);
      rec.nRemain[k] = r.Int((p + "Remain").c_str(), required);
      rec.nUsable[k] = r.Int((p + "Usable").c_str(), required);
    }
    rec.dAvgPrice = r.Real("AvgPrice");
    if (r.ok()) Append(block, rec);
  } else if (kind == "F023") {
    KEL_F023_REC rec{};
    r.Text("Symbol", rec.szSymbol);
    rec.nQty = r.Int("Qty");
    rec.nKind = r.Int("Kind");
    rec.dAmount = r.Real("Amount");
    rec.dCollateral = r.Real("Collateral");
    rec.nDate = r.Int("Date");
    rec.dPrice = r.Real("Price");
    if (r.ok()) Append(block, rec);
  } else if (kind == "F024") {
    KEL_F024_REC rec{};
    r.Text("Symbol", rec.szSymbol);
    rec.nQty = r.Int("Qty");
    rec.nKind = r.Int("Kind");
    rec.dAmount = r.Real("Amount");
    rec.dCollateral = r.Real("Collateral");
    rec.nMatchDate = r.Int("MatchDate");
    rec.dMatchPrice = r.Real("MatchPrice");
    r.Text("OrderNo", rec.szOrderNo, false);
    if (r.ok()) Append(block, rec);
  } else if (kind == "Q030" || kind == "Q050") {
    // Both kinds are read into the longer detail record. Q030 then keeps its leading part and
    // returns before the match fields, so a summary row may lack MatchDate and MatchNo.
    KEL_Q050_REC rec{};
    rec.nKind = r.Int("Kind");
    ReadLeg(r, "", &rec.leg[0]);
    ReadLeg(r, "Leg2", &rec.leg[1], false);
    rec.nOpenPL = r.Int("OpenPL");
    rec.dHeldMargin = r.Real("HeldMargin");
    rec.dOrigMargin = r.Real("OrigMargin");
    rec.dBalance = r.Real("Balance");
    if (kind == "Q030") {
      KEL_Q030_REC summary{};
      std::memcpy(&summary, &rec, sizeof summary);  // the detail record starts with it
      if (r.ok()) Append(block, summary);
      return r.ok();
    }
    rec.nMatchDate = r.Int("MatchDate");
    r.Text("OrderNo", rec.szOrderNo, false);
    rec.nMatchNo = r.Int("MatchNo");
    if (r.ok()) Append(block, rec);
  } else if (kind == "Q020") {
    KEL_Q020_REC rec{};
    for (auto [prefix, trade] : {std::pair{"Open", &rec.open}, std::pair{"Close", &rec.close}}) {
      const std::string p(prefix);
      ReadLeg(r, prefix, &trade->leg);
      trade->nMatchDate = r.Int((p + "MatchDate").c_str());
      r.Text((p + "OrderNo").c_str(), trade->szOrderNo, false);
      trade->nMatchNo = r.Int((p + "MatchNo").c_str());
    }
    rec.nQty = r.Int("Qty");
    rec.dOffsetPL = r.Real("OffsetPL");
    if (r.ok()) Append(block, rec);
  } else {
    return true;  // a kind without rows here: nothing to read
  }
  return r.ok();
}

// The header of a block's element; false: garbled (the block keeps no header).
bool ReadHeader(const std::string& kind, pugi::xml_node node, CBlock* block) {
  CRowReader r(node);
  if (kind == "F031") {
    KEL_F031_HEADER h{};
    h.nCategory = r.Int("Category");
    h.dMarginValue = r.Real("MarginValue", false);
    h.dShortValue = r.Real("ShortValue", false);
    h.dMarginAmount = r.Real("MarginAmount", false);
    h.dShortAmount = r.Real("ShortAmount", false);
    h.dRatio = r.Real("Ratio", false);
    if (r.ok()) SetHeader(block, h);
  } else if (kind == "F040") {
    KEL_F040_HEADER h{};
    h.dLimit = r.Real("Limit");
    h.dLimitLeft = r.Real("LimitLeft");
    if (r.ok()) SetHeader(block, h);
  } else if (kind == "Q011") {
    KEL_Q011_HEADER h{};
    h.dEquity = r.Real("Equity");
    h.dRiskValue = r.Real("RiskValue");
    h.dAvailable = r.Real("Available");
    h.dRiskRate = r.Real("RiskRate");
    h.dMaintRate = r.Real("MaintRate");
    h.dInitRate = r.Real("InitRate");
    h.dOpenPL = r.Real("OpenPL");
    h.dBalance = r.Real("Balance");
    if (r.ok()) SetHeader(block, h);
  } else if (kind == "Q040") {
    // The statement's text in records of a fixed size, the last one zero-padded.
    const std::string text = node.attribute("Text").value();
    // These go to the block's records, not its header, although read here. A text two and a half
    // records long gives three records, the last half filled; an empty text gives none.
    for (size_t at = 0; at < text.size(); at += KEL_Q040_TEXT) {
      KEL_Q040_REC rec{};
      std::memcpy(rec.szText, text.data() + at, std::min(KEL_Q040_TEXT, text.size() - at));
      Append(block, rec);
    }
  }
  return r.ok();
}

// Must name the same struct that ReadRow or ReadHeader appends for the kind, as the client is told
// this size through GetRecordSize. Kinds without records, and unknown ones, give 0.
int RecordSizeOf(const std::string& kind) {
  if (kind == "F011") return sizeof(KEL_F011_REC);
  if (kind == "F023") return sizeof(KEL_F023_REC);
  if (kind == "F024") return sizeof(KEL_F024_REC);
  if (kind == "Q020") return sizeof(KEL_Q020_REC);
  if (kind == "Q030") return sizeof(KEL_Q030_REC);
  if (kind == "Q050") return sizeof(KEL_Q050_REC);
  if (kind == "Q040") return sizeof(KEL_Q040_REC);
  return 0;
}

// 0 stands for no usable date: 12x, an empty text, zero, negatives and 100000000 all give it,
// while 99999999 passes. The calendar is not checked.
int ParseDate(const char* text) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  return *text && !*end && v > 0 && v < 100000000 ? static_cast<int>(v) : 0;
}

}  // namespace

// False with -1 in *code when the XML cannot be read, has no Report root or no Code; a non-zero
// Code of the server is passed on as it came. blocks is emptied first, so a failure leaves nothing
// old in it.
bool ParseQueryAnswer(const std::string& xml, std::vector<CBlock>* blocks, int* code) {
  blocks->clear();
  pugi::xml_document doc;
  const pugi::xml_node root =
      doc.load_buffer(xml.data(), xml.size()) ? doc.child("Report") : pugi::xml_node();
  *code = root ? root.attribute("Code").as_int(-1) : -1;
  if (!root || *code != 0) return false;
  const int date = ParseDate(root.attribute("Date").value());
  for (pugi::xml_node node : root.children("Block")) {
    CBlock block;
    block.kind = node.attribute("Kind").value();
    if (block.kind.size() != 4) {
      KELLog().Write(QOLOG_WARNING, "Report answer: a block without a kind, skipped");
      continue;
    }
    block.date = date;
    block.recordSize = RecordSizeOf(block.kind);
    if (!ReadHeader(block.kind, node, &block))
      KELLog().Write(QOLOG_WARNING, "Report answer %s: header garbled, skipped",
                     block.kind.c_str());
    // Counts the skipped rows too, so the number logged is the row's position in the answer, from
    // 0.
    int row = 0;
    for (pugi::xml_node r : node.children("Row")) {
      if (!ReadRow(block.kind, r, &block))
        KELLog().Write(QOLOG_WARNING, "Report answer %s: row %d garbled, skipped",
                       block.kind.c_str(), row);
      ++row;
    }
    // Kept even when its header or some rows were dropped, so one bad row costs that row alone.
    blocks->push_back(std::move(block));
  }
  return true;
}

// The same *code rules as in ParseQueryAnswer, and a missing or malformed Resets or Last also
// gives -1, before any fill is read.
bool ParseFillAnswer(const std::string& xml, CFillAnswer* answer, int* code) {
  *answer = CFillAnswer{};
  pugi::xml_document doc;
  const pugi::xml_node root =
      doc.load_buffer(xml.data(), xml.size()) ? doc.child("Report") : pugi::xml_node();
  *code = root ? root.attribute("Code").as_int(-1) : -1;
  if (!root || *code != 0) return false;
  CRowReader status(root);
  answer->status.nResetCount = status.Int("Resets");
  answer->status.nLastIndex = status.Int("Last");
  if (!status.ok()) {
    *code = -1;
    return false;
  }
  // Only the exact text 0 clears it; a missing attribute reads as an empty text and counts as
  // full.
  answer->full = std::strcmp(root.attribute("Full").value(), "0") != 0;
  int row = 0;
  for (pugi::xml_node node : root.children("Fill")) {
    CRowReader r(node);
    MSG_MATCH_REC rec{};
    rec.nIndex = r.Int("Index");
    r.Char("Kind", &rec.cKind, "SF");
    r.Char("Side", &rec.cSide, "BS");
    r.Text("Symbol", rec.szSymbol);
    r.Text("Symbol2", rec.szSymbol2, false);
    if (rec.szSymbol2[0]) r.Char("Side2", &rec.cSide2, "BS");
    r.Text("OrderNo", rec.szOrderNo, false);
    rec.nMatchNo = r.Int("MatchNo");
    rec.nTradeKind = r.Int("TradeKind", false);
    rec.nCreditKind = r.Int("Credit", false);
    rec.nDealType = r.Int("DealType", false);
    rec.nDate = r.Int("Date");
    rec.nTime = r.Int("Time");
    rec.nOrderQty = r.Int("OrderQty", false);
    rec.nRemainQty = r.Int("RemainQty", false);
    rec.nQty = r.Int("Qty");
    rec.dOrderPrice = r.Real("OrderPrice", false);
    rec.dPrice = r.Real("Price");
    rec.dPrice2 = r.Real("Price2", false);
    rec.dAmount = r.Real("Amount");
    rec.dFee = r.Real("Fee", false);
    rec.dTax = r.Real("Tax", false);
    const char* source = node.attribute("Source").value();
    // Unlike Text, a long source is cut, not refused: it fills the field with no terminator, and a
    // shorter one leaves zeros behind it.
    std::memcpy(rec.szSource, source, std::min(sizeof rec.szSource, std::strlen(source)));
    // A fill must also have a positive index and quantity, so 0 in either drops it though it
    // parsed.
    if (r.ok() && rec.nIndex > 0 && rec.nQty > 0)
      answer->fills.push_back(rec);
    else
      KELLog().Write(QOLOG_WARNING, "Fill answer: fill %d garbled, skipped", row);
    ++row;
  }
  // A missing or bad date gives 0 here and does not fail the answer.
  answer->status.nDate = ParseDate(root.attribute("Date").value());
  return true;
}

}  // namespace kelobj
