/*
 * Turns the trading server's XML answers into the fixed-layout records the program works with.
 * ReadTradeSrvAnswer converts the text and splits it into a result code, message, info part and
 * rows, each row a list of texts indexed by field number. The row readers then each fill one kind
 * of record from such a list. A reader clears its record, reads through a CRow that notes any
 * field failing its check, and returns false for a row that is not whole. The record may then be
 * partly filled, so callers must test the result before using it. Fills and steps taken from an
 * order's details also need the order record, which has to be read first.
 */
#include "NXProxy2/TradeSrvAnswer.h"

#include <algorithm>
#include <utility>

#include <pugixml.hpp>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "win/Codec.h"
#include "win/TextUtil.h"

namespace tsanswer_detail {

// The list is as long as the highest field number plus one: a row with only F0 and F2 gives three
// texts, the middle one empty. A gap is therefore invisible to a count check, while fields missing
// at the end make the list short. When two names give the same number, such as F1 and F01, the
// later one stays.
std::vector<std::string> FieldsOf(const pugi::xml_node& node) {
  // A record may leave a field out (the Hong Kong order rows skip F22) or give its fields out of
  // order: each goes to its own place, a missing one reads as empty.
  constexpr int kMaxFields = 256;
  std::vector<std::string> fields;
  for (const pugi::xml_attribute& a : node.attributes()) {
    const char* name = a.name();
    if (name[0] != 'F' || !name[1]) continue;
    char* end = nullptr;
    const long i = std::strtol(name + 1, &end, 10);
    // strtol also accepts a sign or leading blanks, so the digit test on the first character is
    // what keeps out names like "F+1". The upper bound stops an odd name from growing the list to
    // a huge size.
    if (*end || i < 0 || i >= kMaxFields || !std::isdigit(static_cast<unsigned char>(name[1])))
      continue;
    if (fields.size() <= static_cast<std::size_t>(i)) fields.resize(static_cast<std::size_t>(i) + 1);
    fields[static_cast<std::size_t>(i)] = a.value();
  }
  return fields;
}

// The array's size is deduced from its type, so each text is limited by the field it goes to. Pass
// the member array itself; a plain pointer does not match this template.
template <std::size_t N>
void SetText(char (&field)[N], const std::string& text) {
  win::CopyUtf8Prefix(text, field, N);
}

// One row's fields, with the checks that make a record whole.
class CRow {
 public:
  // Asking for 34 fields means that F33 or a later one must be present; it does not prove the
  // earlier ones were. The row keeps a reference to the list, so the list must outlive it.
  CRow(const std::vector<std::string>& fields, std::size_t needed)
      : m_fields(fields), m_ok(fields.size() >= needed) {}
  // Failures gather here: once a check has failed, nothing sets the flag back. Readers can thus
  // read every field in a straight run and test the outcome once at the end.
  bool Ok() const { return m_ok; }
  // An index past the end reads as empty. This is what lets a reader ask for optional fields
  // beyond the count it required.
  std::string Text(std::size_t i) const {
    return i < m_fields.size() ? win::Trim(m_fields[i]) : std::string();
  }
  // A text the record cannot do without.
  std::string Required(std::size_t i) {
    // The empty text is still returned; the caller learns of the failure through Ok(), not from
    // the value.
    std::string t = Text(i);
    if (t.empty()) m_ok = false;
    return t;
  }
  // An optional field may be empty and then reads as 0, but text that is present and malformed
  // fails the row either way. The value is 0 after any failure.
  int32_t Int(std::size_t i, bool required = false) {
    int32_t v = 0;
    if (!tsanswer::ParseInt(Text(i), &v, !required)) m_ok = false;
    return v;
  }
  // Negative values pass here, so fees, taxes and net amounts are read with this one; quantities
  // and prices go through the stricter methods.
  double Double(std::size_t i, bool required = false) {
    double v = 0;
    if (!tsanswer::ParseDouble(Text(i), &v, !required)) m_ok = false;
    return v;
  }
  // A quantity: a whole number, never negative.
  int32_t Qty(std::size_t i, bool required = false) {
    const int32_t v = Int(i, required);
    if (v < 0) m_ok = false;
    return v;
  }
  // A price: a number, never negative.
  double Price(std::size_t i, bool required = false) {
    const double v = Double(i, required);
    if (v < 0) m_ok = false;
    return v;
  }
  // A symbol the broker can name: letters, digits, '.', '/' and '-', at most 31 of them.
  std::string Symbol(std::size_t i) {
    // The limit of 31 leaves room for the terminator in a 32-byte symbol field. The cast to
    // unsigned char is needed because isalnum is undefined for negative char values, which UTF-8
    // bytes can be.
    std::string t = Required(i);
    if (t.size() > 31) m_ok = false;
    for (char c : t)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '/' && c != '-')
        m_ok = false;
    return t;
  }
  // An unknown side fails the row, unlike an unknown condition code, which CondOfCode turns into 0
  // and the readers accept.
  int Side(std::size_t i) {
    const int side = tsanswer::SideOfCode(Text(i));
    if (!side) m_ok = false;
    return side;
  }

 private:
  const std::vector<std::string>& m_fields;
  bool m_ok;
};

// The broker's state of an order row, from what the row tells: still working (may be
// cancelled), matched, refused or cancelled.
int32_t StateOf(int32_t actions, int32_t matched, int32_t current, const std::string& code) {
  // The order of the tests decides. Bit 0 of the actions wins, so a working order stays 10 or 30
  // even when it carries a code. Next, a code other than empty or "0" gives 90. Matched is
  // compared with the current quantity, not the original: an order of 5 reduced to 3 with 3
  // matched is 50, while 1 matched of those 3 gives 40.
  if (actions & 1) return matched > 0 ? 30 : 10;
  if (!code.empty() && code != "0") return 90;
  if (matched > 0 && matched >= current) return 50;
  return 40;
}

// The fields every order and match row opens with, in the same places.
template <class Record>
void ReadTradeHead(CRow& row, Record* out) {
  // A template because order and match records are separate types sharing these member names.
  // Symbol and side are the two fields here that must be filled.
  out->nTDate = row.Int(0);
  out->nTradeType = row.Int(1);
  SetText(out->szSymbol, row.Symbol(2));
  out->nSide = row.Side(3);
  out->nOrderType = row.Int(4);
}

// A match row's leading fields: the same places in the stock and the HK rows.
void ReadMatchHead(CRow& row, NXP_QUERYMATCH_RECORD* out) {
  // Price, quantity and order number are required, as a match means nothing without them. Field 7
  // is not read.
  ReadTradeHead(row, out);
  out->dPrice = row.Price(5, true);
  out->nQty = row.Qty(6, true);
  SetText(out->szOrderNo, row.Required(8));
  out->nMatchDate = row.Int(9);
  out->nMatchTime = row.Int(10);
}

// An order row is whole when its quantities agree; the rest follows from them.
bool FinishOrderRow(const CRow& row, const std::string& code, NXP_QUERYORDER_RECORD* out) {
  // Expects current <= original and matched <= current. With original 10, current 8 and matched 3,
  // the cancelled quantity is 2; if bit 0 of the actions is set, 5 remain and the state is 30,
  // otherwise nothing remains and the state is 40. Actions and the three quantities must be filled
  // before this call.
  if (!row.Ok() || out->nQtyCurrent > out->nQtyOriginal || out->nQtyMatched > out->nQtyCurrent)
    return false;
  out->nQtyCancelled = out->nQtyOriginal - out->nQtyCurrent;
  out->nState = StateOf(out->nActions, out->nQtyMatched, out->nQtyCurrent, code);
  out->nQtyRemain = (out->nActions & 1) ? out->nQtyCurrent - out->nQtyMatched : 0;
  return true;
}

}  // namespace tsanswer_detail

// A text that cannot be read returns early, before the read flag is set. An answer with an error
// code still counts as read, so callers need to look at both the flag and the code.
CTradeSrvAnswer ReadTradeSrvAnswer(const std::string& big5Text) {
  CTradeSrvAnswer answer;
  // The text declares Big5; the parser reads UTF-8.
  std::string text = win::Big5ToUtf8(big5Text);
  const std::size_t root = text.find("<Result");
  if (root == std::string::npos) return answer;
  // Cutting everything before the root also drops the XML declaration, whose Big5 encoding no
  // longer holds after the conversion.
  text.erase(0, root);
  pugi::xml_document doc;
  if (!doc.load_string(text.c_str())) return answer;
  const pugi::xml_node result = doc.child("Result");
  if (!result || !result.attribute("Code")) return answer;
  int32_t code = 0;
  // Empty is not allowed for the code: it would otherwise read as 0 and pass for a code the server
  // had sent.
  if (!tsanswer::ParseInt(result.attribute("Code").value(), &code, false)) return answer;
  answer.read = true;
  answer.code = code;
  // pugixml returns empty nodes and empty texts for missing elements, so these chained lookups
  // need no checks; an answer without an Error or Data part leaves the texts empty and the loops
  // below without a turn.
  answer.errCode = win::Trim(result.child("Error").child_value("ErrCode"));
  answer.desc = win::Trim(result.child("Error").child_value("Desc"));
  const pugi::xml_node data = result.child("Data");
  answer.serverTime = win::Trim(data.child_value("ServerTime"));
  const pugi::xml_node info = data.child("Info").child("Data");
  for (pugi::xml_attribute a : info.attributes()) answer.info[a.name()] = a.value();
  // The element's text may come in several pieces, plain and CDATA, with child elements between
  // them. They are joined in document order.
  for (pugi::xml_node part : info.children())
    if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata)
      answer.infoText += part.value();
  for (pugi::xml_node record : data.child("Records").children("Record")) {
    CTradeSrvAnswerRecord r;
    // Details use the same F numbering as their record but number their own fields from zero, so
    // they are kept as separate lists.
    r.fields = tsanswer_detail::FieldsOf(record);
    for (pugi::xml_node detail : record.children("Detail"))
      r.details.push_back(tsanswer_detail::FieldsOf(detail));
    answer.records.push_back(std::move(r));
  }
  return answer;
}

namespace tsanswer {

using namespace tsanswer_detail;

// Empty text stores 0 and returns allowEmpty. Malformed or out-of-range text returns false and
// leaves the value untouched, so callers set it beforehand.
bool ParseInt(const std::string& text, int32_t* value, bool allowEmpty) {
  const std::string t = win::Trim(text);
  if (t.empty()) {
    *value = 0;
    return allowEmpty;
  }
  std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size()) return false;
  // Checking each character first is what rejects "12.0" or "12x"; strtoll would stop at the odd
  // character and return 12.
  for (std::size_t k = i; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9') return false;
  // strtoll reports overflow only through errno and does not clear it on success, so an earlier
  // error would otherwise look like a failure here.
  errno = 0;
  const long long v = std::strtoll(t.c_str(), nullptr, 10);
  if (errno != 0 || v < INT32_MIN || v > INT32_MAX) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

// Takes an optional sign, digits and at most one point: "5." and ".5" pass, while "1e5", "1,000",
// "nan" and a lone "." do not. Empty text follows the same rule as in ParseInt.
bool ParseDouble(const std::string& text, double* value, bool allowEmpty) {
  const std::string t = win::Trim(text);
  if (t.empty()) {
    *value = 0;
    return allowEmpty;
  }
  std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  bool digit = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digit = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (!digit) return false;
  const double v = std::strtod(t.c_str(), nullptr);
  // A long enough run of digits passes the character check and still becomes infinity, which later
  // sums and range tests could not handle.
  if (!std::isfinite(v)) return false;
  *value = v;
  return true;
}

// Accepts yyyymmddhhmmss with or without a blank between date and time and returns the form with
// the blank. Anything else gives an empty text, not an error.
std::string ReadAnswerTime(const std::string& serverTime) {
  const std::string t = win::Trim(serverTime);
  std::string digits;
  if (t.size() == 15 && t[8] == ' ')
    digits = t.substr(0, 8) + t.substr(9);
  else if (t.size() == 14)
    digits = t;
  // The empty test must stand on its own because all_of is true for an empty range. Past this
  // point there are exactly 14 digits, so the slices below stay in range and stoi cannot throw.
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
    return {};
  const auto part = [&](std::size_t at, std::size_t n) { return std::stoi(digits.substr(at, n)); };
  const int month = part(4, 2), day = part(6, 2);
  if (month < 1 || month > 12 || day < 1 || day > 31 || part(8, 2) > 23 || part(10, 2) > 59 ||
      part(12, 2) > 60)
    return {};
  return digits.substr(0, 8) + " " + digits.substr(8);
}

// The result is the character itself as a number, 'B' or 'S', with 0 for a code not listed.
// CRow::Side relies on that 0 to fail the row.
int SideOfCode(const std::string& code) {
  const std::string c = win::Trim(code);
  if (c == "1" || c == "3" || c == "5") return 'B';
  if (c == "2" || c == "4" || c == "6") return 'S';
  return 0;
}

int CondOfCode(const std::string& code) {
  const std::string c = win::Trim(code);
  if (c == "0") return 'R';
  if (c == "1") return 'F';
  if (c == "2") return 'I';
  return 0;
}

// The count of 34 makes F33, the condition code, the last field a row must reach. The price may be
// empty and then reads as 0, while quantity, order number and account may not.
bool ReadStockOrderRow(const CTradeSrvAnswerRecord& record, NXP_QUERYORDER_RECORD* out) {
  std::memset(out, 0, sizeof *out);
  CRow row(record.fields, 34);
  ReadTradeHead(row, out);
  out->nPriceType = row.Int(5);
  out->dPrice = row.Price(6);
  out->nQtyOriginal = row.Qty(7, true);
  SetText(out->szOrderNo, row.Required(8));
  out->nPreOrder = row.Int(9);
  out->nQtyMatched = row.Qty(10);
  // The value is dropped, but the call still matters: a malformed or negative figure here fails
  // the row.
  row.Qty(11);  // what was reduced: the original less the current quantity
  out->nActions = row.Int(12);
  out->nCreateDate = row.Int(13);
  out->nCreateTime = row.Int(14);
  SetText(out->szStateMsg, row.Text(16));
  SetText(out->szOID, row.Text(17));
  SetText(out->szCodeMsg, row.Text(19));
  SetText(out->szAccount, row.Required(21));
  out->nQtyCurrent = row.Qty(22, true);
  out->dAvgPrice = row.Price(24);
  out->nUpdateDate = row.Int(25);
  out->nUpdateTime = row.Int(26);
  const std::string code = row.Text(27);
  SetText(out->szCode, code);
  SetText(out->szCID, row.Text(30));
  out->nCond = CondOfCode(row.Text(33));
  // The number of detail elements, whether or not each of them later reads as a whole match.
  out->nMatchCount = static_cast<int32_t>(record.details.size());
  return FinishOrderRow(row, code, out);
}

// The second leg of a futures row: none when its product is empty, else a symbol the broker can
// name with its side.
void ReadFutLeg2(CRow& row, std::size_t symbolField, std::size_t sideField, char (&symbol)[32],
                 int32_t* side) {
  // The symbol is left as the caller cleared it, so an empty second symbol is the sign of a
  // single-leg row that the readers test afterwards. Once a product is given, a bad symbol or side
  // fails the whole row.
  if (row.Text(symbolField).empty()) return;
  SetText(symbol, row.Symbol(symbolField));
  *side = row.Side(sideField);
}

// Futures rows have their own field order, so the shared head reader does not apply. F33 lies
// beyond the 32 required fields and may be absent.
bool ReadFutOrderRow(const CTradeSrvAnswerRecord& record, NXP_TFX_QUERYORDER_RECORD* out) {
  std::memset(out, 0, sizeof *out);
  NXP_QUERYORDER_RECORD& o = out->order;
  CRow row(record.fields, 32);
  o.nTDate = row.Int(0);
  SetText(o.szAccount, row.Required(1));
  SetText(o.szOID, row.Text(2));
  SetText(o.szOrderNo, row.Required(3));
  SetText(o.szSymbol, row.Symbol(5));
  SetText(o.szSymbolName, row.Text(6));
  o.nSide = row.Side(7);
  ReadFutLeg2(row, 8, 10, out->szSymbol2, &out->nSide2);
  o.nPriceType = row.Int(11);
  o.dPrice = row.Price(12);
  o.nCreateDate = row.Int(13);
  o.nCreateTime = row.Int(14);
  o.nCond = CondOfCode(row.Text(15));
  out->nOffset = row.Int(16);
  o.nQtyOriginal = row.Qty(17, true);
  o.nQtyCurrent = row.Qty(18, true);
  o.nQtyMatched = row.Qty(19);
  SetText(o.szStateMsg, row.Text(22));
  o.dAvgPrice = row.Price(24);
  o.nPreOrder = row.Int(25);
  o.nUpdateDate = row.Int(26);
  o.nUpdateTime = row.Int(27);
  o.nActions = row.Int(28);
  SetText(o.szCodeMsg, row.Text(30));
  const std::string code = row.Text(31);
  SetText(o.szCode, code);
  SetText(o.szCID, row.Text(33));
  o.nMatchCount = static_cast<int32_t>(record.details.size());
  // Must come before the second leg is filled, since the remaining quantity copied there is worked
  // out by this call.
  if (!FinishOrderRow(row, code, &o)) return false;
  // The legs of a spread trade together.
  if (out->szSymbol2[0]) {
    out->nLeg2Remain = o.nQtyRemain;
    out->nLeg2Matched = o.nQtyMatched;
  }
  return true;
}

// The account in F20 is the last field required; currency and match date may be missing from a
// shorter row.
bool ReadFutMatchRow(const CTradeSrvAnswerRecord& record, NXP_TFX_QUERYMATCH_RECORD* out) {
  std::memset(out, 0, sizeof *out);
  NXP_QUERYMATCH_RECORD& m = out->match;
  CRow row(record.fields, 21);
  m.nTDate = row.Int(0);
  SetText(m.szSymbol, row.Symbol(2));
  SetText(m.szSymbolName, row.Text(3));
  m.nSide = row.Side(4);
  m.dPrice = row.Price(6, true);
  m.nQty = row.Qty(7, true);
  out->nOffset = row.Int(8);
  ReadFutLeg2(row, 10, 12, out->szSymbol2, &out->nSide2);
  SetText(m.szOrderNo, row.Required(15));
  m.nMatchTime = row.Int(16);
  SetText(m.szMatchID, row.Text(17));
  m.dFee = row.Double(18);
  m.dTax = row.Double(19);
  SetText(m.szAccount, row.Required(20));
  SetText(m.szCurrency, row.Text(21));
  // A fill without its date is of the trading date.
  m.nMatchDate = row.Text(26).empty() ? m.nTDate : row.Int(26);
  // Without an id of its own the fill is named by its order number and time: order A12 matched at
  // 93005 becomes "A12-93005".
  if (!m.szMatchID[0])
    SetText(m.szMatchID, std::string(m.szOrderNo) + "-" + std::to_string(m.nMatchTime));
  return row.Ok();
}

// The places differ from the day's match rows: the price is in F5 here and in F6 there, and the
// account in F21 instead of F20. The two readers cannot stand in for each other.
bool ReadFutHisMatchRow(const CTradeSrvAnswerRecord& record, NXP_TFX_QUERYHISMATCH_REC* out) {
  std::memset(out, 0, sizeof *out);
  NXP_QUERYMATCH_RECORD& m = out->fill.match;
  CRow row(record.fields, 22);
  m.nTDate = row.Int(0);
  SetText(m.szSymbol, row.Symbol(2));
  SetText(m.szSymbolName, row.Text(3));
  m.nSide = row.Side(4);
  m.dPrice = row.Price(5, true);
  m.nQty = row.Qty(6, true);
  ReadFutLeg2(row, 7, 9, out->fill.szSymbol2, &out->fill.nSide2);
  // Price and quantity of the second leg are read only when there is one, so stray text in those
  // fields cannot fail a single-leg row.
  if (out->fill.szSymbol2[0]) {
    out->dPrice2 = row.Price(10);
    out->nQty2 = row.Qty(11);
  }
  SetText(m.szOrderNo, row.Required(12));
  m.nMatchTime = row.Int(13);
  m.dFee = row.Double(14);
  m.dTax = row.Double(15);
  SetText(m.szCurrency, row.Text(16));
  SetText(m.szMatchID, row.Text(17));
  out->fill.nOffset = row.Int(20);
  SetText(m.szAccount, row.Required(21));
  // The history page dates a fill by its trading date.
  m.nMatchDate = m.nTDate;
  if (!m.szMatchID[0])
    SetText(m.szMatchID, std::string(m.szOrderNo) + "-" + std::to_string(m.nMatchTime));
  return row.Ok();
}

// The account comes from the caller and is not read from the row. Only F0 to F8 need to be there;
// the second leg, currency, adjusted quantities and offset read as empty or 0 when the row is
// shorter.
bool ReadFutPositionRow(const CTradeSrvAnswerRecord& record, const std::string& account,
                        NXP_TFX_QUERYOI_REC* out) {
  std::memset(out, 0, sizeof *out);
  CRow row(record.fields, 9);
  const std::string product = row.Text(0);
  // Any other product is refused before the kind is chosen, so the line below has just two cases.
  if (product != "F" && product != "O") return false;
  out->nKind = product == "O" ? 6 : 5;
  SetText(out->szSymbol, row.Symbol(1));
  if (!row.Text(4).empty()) SetText(out->szSymbol2, row.Symbol(4));
  out->nSide = row.Side(3);
  out->nQty = row.Qty(7, true);
  out->dAvgPrice = row.Price(8);
  if (out->szSymbol2[0]) {
    // The second side may be empty, leaving 0, but a side that is given has to be a known code.
    if (!row.Text(6).empty()) out->nSide2 = row.Side(6);
    out->nQty2 = row.Qty(13);
    out->dAvgPrice2 = row.Price(14);
  }
  SetText(out->szCurrency, row.Text(21));
  // BQty, SQty, BMQty, SMQty
  for (int i = 0; i < 4; ++i) out->nAdjQty[i] = row.Qty(24 + static_cast<std::size_t>(i));
  out->nOffset = row.Int(34);
  SetText(out->szAccount, account);
  return row.Ok();
}

// Builds a fill from one detail of an order: date, time, price and quantity come from the detail,
// the rest from the order record, which must already be read successfully.
bool ReadFutOrderFill(const NXP_TFX_QUERYORDER_RECORD& order, const std::vector<std::string>& d,
                      int index, NXP_TFX_QUERYMATCH_RECORD* out) {
  std::memset(out, 0, sizeof *out);
  CRow row(d, 7);
  NXP_QUERYMATCH_RECORD& m = out->match;
  m.nQty = row.Qty(6);
  // A detail without a positive quantity is no fill. It is turned away before anything is copied,
  // so the record stays cleared.
  if (!row.Ok() || m.nQty <= 0) return false;
  const NXP_QUERYORDER_RECORD& o = order.order;
  std::memcpy(m.szAccount, o.szAccount, sizeof m.szAccount);
  m.nTDate = o.nTDate;
  m.nTradeType = o.nTradeType;
  std::memcpy(m.szSymbol, o.szSymbol, sizeof m.szSymbol);
  std::memcpy(m.szSymbolName, o.szSymbolName, sizeof m.szSymbolName);
  m.nSide = o.nSide;
  m.nOrderType = o.nOrderType;
  std::memcpy(m.szOrderNo, o.szOrderNo, sizeof m.szOrderNo);
  m.nMatchDate = row.Int(1);
  m.nMatchTime = row.Int(2);
  m.dPrice = row.Price(5, true);
  // The index counts from zero and the id from one: the first detail of order A12 is "A12-1".
  // Details matched in the same second still get different ids.
  SetText(m.szMatchID, std::string(o.szOrderNo) + "-" + std::to_string(index + 1));
  out->nOffset = order.nOffset;
  std::memcpy(out->szSymbol2, order.szSymbol2, sizeof out->szSymbol2);
  out->nSide2 = order.nSide2;
  return row.Ok();
}

// Here the quantity must be present but may be 0, whereas the futures counterpart refuses 0.
bool ReadStockOrderDetail(const NXP_QUERYORDER_RECORD& order, const std::vector<std::string>& d,
                          int index, NXP_QUERYMATCH_RECORD* out) {
  std::memset(out, 0, sizeof *out);
  CRow row(d, 7);
  std::memcpy(out->szAccount, order.szAccount, sizeof out->szAccount);
  out->nTDate = order.nTDate;
  out->nTradeType = order.nTradeType;
  std::memcpy(out->szSymbol, order.szSymbol, sizeof out->szSymbol);
  out->nSide = order.nSide;
  out->nOrderType = order.nOrderType;
  std::memcpy(out->szOrderNo, order.szOrderNo, sizeof out->szOrderNo);
  out->nMatchDate = row.Int(1);
  out->nMatchTime = row.Int(2);
  out->dPrice = row.Price(5, true);
  out->nQty = row.Qty(6, true);
  // A detail carries no match id of its own: its place in the order names it.
  SetText(out->szMatchID, std::string(order.szOrderNo) + "-" + std::to_string(index + 1));
  return row.Ok();
}

// Gives the entry, one step per match and, if the order was cut, one reduction. An order of 5 lots
// cut to 3 with one match of 3 yields an entry of 5000 shares, a match of 3000 and a reduction of
// 2000. The matches must still be in the broker's units, because the lot factor is applied here.
std::vector<NXP_QUERYORDERDETAIL_RECORD> MakeStockOrderSteps(
    const NXP_QUERYORDER_RECORD& order, const std::vector<NXP_QUERYMATCH_RECORD>& matches) {
  // Board lots (trade types 0 and 2) are counted in lots of 1000 shares by the broker.
  const int lot = order.nTradeType == 0 || order.nTradeType == 2 ? 1000 : 1;
  const bool refused = order.nState == 90;
  NXP_QUERYORDERDETAIL_RECORD base;
  // Every step starts as a copy of this record, so clearing it keeps unset fields at 0 in all of
  // them.
  std::memset(&base, 0, sizeof base);
  base.nTradeType = order.nTradeType;
  std::memcpy(base.szSymbol, order.szSymbol, sizeof order.szSymbol);
  base.nSide = order.nSide;
  base.nQty = order.nQtyOriginal * lot;
  base.nAccepted = refused ? 0 : 1;
  // The code's message is preferred; the state message is used only when that one is empty.
  SetText(base.szMessage, order.szCodeMsg[0] ? order.szCodeMsg : order.szStateMsg);
  std::memcpy(base.order.szOrderNo2, order.szOrderNo, sizeof base.order.szOrderNo2);
  base.order.nDate = order.nCreateDate;
  base.order.nTime = order.nCreateTime;
  base.order.nDate2 = order.nUpdateDate;
  base.order.nTime2 = order.nUpdateTime;
  base.order.nPriceType = order.nPriceType;
  base.dPrice = order.dPrice;

  std::vector<NXP_QUERYORDERDETAIL_RECORD> steps;
  NXP_QUERYORDERDETAIL_RECORD entry = base;
  entry.nStatus = refused ? 9 : 1;
  entry.nDate = order.nCreateDate;
  entry.nTime = order.nCreateTime;
  steps.push_back(entry);
  for (const NXP_QUERYMATCH_RECORD& m : matches) {
    NXP_QUERYORDERDETAIL_RECORD step = base;
    step.nStatus = 5;
    step.nDate = m.nMatchDate;
    step.nTime = m.nMatchTime;
    // The match's own price replaces the order price copied from the base; the entry and the
    // reduction keep the order price.
    step.dPrice = m.dPrice;
    step.nMatchQty = m.nQty * lot;
    steps.push_back(step);
  }
  const int reduced = order.nQtyOriginal - order.nQtyCurrent;
  if (!refused && reduced > 0) {
    NXP_QUERYORDERDETAIL_RECORD step = base;
    // Status 3 means nothing is left to match after the cut, as with current 3 and matched 3, or
    // both 0. With current 3 and matched 1 it is 4.
    step.nStatus = order.nQtyCurrent == order.nQtyMatched ? 3 : 4;
    step.nDate = order.nUpdateDate;
    step.nTime = order.nUpdateTime;
    step.nReduceQty = reduced * lot;
    steps.push_back(step);
  }
  // The entry stays first; the later steps by their time.
  std::stable_sort(steps.begin() + 1, steps.end(), [](const auto& a, const auto& b) {
    return std::make_pair(a.nDate, a.nTime) < std::make_pair(b.nDate, b.nTime);
  });
  return steps;
}

bool ReadStockMatchRow(const CTradeSrvAnswerRecord& record, NXP_QUERYMATCH_RECORD* out) {
  std::memset(out, 0, sizeof *out);
  CRow row(record.fields, 17);
  ReadMatchHead(row, out);
  out->dFee = row.Double(11);
  out->dTax = row.Double(12);
  SetText(out->szAccount, row.Required(13));
  // F15 is the preferred id and F14 the fallback when it is empty.
  SetText(out->szMatchID, row.Text(15).empty() ? row.Text(14) : row.Text(15));
  SetText(out->szSymbolName, row.Text(16));
  return row.Ok();
}

bool ReadStockHoldingRow(const CTradeSrvAnswerRecord& record, const std::string& account,
                         NXP_HOLDING_RECORD* out) {
  std::memset(out, 0, sizeof *out);
  CRow row(record.fields, 6);
  // The broker's position rows name the trade type of the holding; every holding is cash.
  out->nTradeType = row.Int(0);
  SetText(out->szSymbol, row.Symbol(2));
  SetText(out->szSymbolName, row.Text(3));
  out->dPrice = row.Price(4);
  out->nQty = row.Qty(5, true);
  // The row gives no separate sellable figure to this reader, so the whole quantity is taken. The
  // cost is derived too: 2000 at 50.5 gives 101000.
  out->nQtySellable = out->nQty;
  out->dCost = out->dPrice * out->nQty;
  SetText(out->szAccount, account);
  return row.Ok();
}

bool ReadStockPositionListRow(const CTradeSrvAnswerRecord& record, const std::string& account,
                              NXP_POSITIONLIST_ITEM* out) {
  std::memset(out, 0, sizeof *out);
  CRow row(record.fields, 7);
  out->nTDate = row.Int(0);
  // The row's own account wins; the caller's is used only when the row names none.
  const std::string aid = row.Text(1);
  SetText(out->szAccount, aid.empty() ? account : aid);
  out->nKind = row.Int(2);
  const std::string symbol = row.Symbol(3);
  // The record's symbol field is shorter than the others: a longer symbol is no position.
  if (symbol.size() >= sizeof out->szSymbol) return false;
  SetText(out->szSymbol, symbol);
  SetText(out->szSymbolName, row.Text(4));
  out->dCostPrice = row.Price(6);
  out->dRatio = row.Double(7);
  out->dAccountRatio = row.Double(8);
  out->dLoanAmount = row.Double(9);
  out->dShortAmount = row.Double(10);
  out->dShortDeposit = row.Double(11);
  // The shares held; the matched quantity when the row gives no other.
  out->nQty = row.Text(12).empty() ? row.Qty(5) : row.Qty(12);
  return row.Ok();
}

bool ReadStockTransRow(const CTradeSrvAnswerRecord& record, const std::string& account,
                       NXP_QUERYTRANS_RECORD* out) {
  // Where T1 to T13 come from; 0 is the deal's value, which the page does not give.
  static constexpr std::size_t kAmountFields[13] = {14, 33, 0,  8,  9,  10, 11,
                                                    12, 13, 15, 16, 17, 34};
  std::memset(out, 0, sizeof *out);
  CRow row(record.fields, 8);
  SetText(out->szAccount, account);
  out->nTDate = row.Int(0, true);
  SetText(out->szSymbol, row.Symbol(2));
  out->nTradeType = row.Int(3);
  out->nSide = row.Side(4);
  out->nOrderType = row.Int(5);
  out->nQty = row.Qty(6, true);
  out->dPrice = row.Price(7, true);
  // T1 is at index 0, so index 0 comes from F14, index 6 (T7) from F11, and index 2 (T3) is price
  // times quantity: 1000 at 25.5 gives 25500. Price and quantity must therefore be read before
  // this loop.
  for (std::size_t i = 0; i < 13; ++i)
    out->dAmount[i] = kAmountFields[i] ? row.Double(kAmountFields[i]) : out->dPrice * out->nQty;
  SetText(out->szSymbolName, row.Text(18));
  SetText(out->szCurrency, row.Text(35));
  // The summary fields of the record's older readers: the net (T7), the fees (T1), the value.
  out->dCostPrice = out->dPrice;
  out->dValue = out->dAmount[2];
  // The bound of 2e9 lies below the largest 32-bit integer, so the rounding and casts that follow
  // cannot overflow. Halves round away from zero: 10.5 becomes 11 and -10.5 becomes -11.
  if (std::fabs(out->dAmount[6]) > 2e9 || std::fabs(out->dAmount[0]) > 2e9) return false;
  out->nAmount = static_cast<int32_t>(std::lround(out->dAmount[6]));
  out->nFee = static_cast<int32_t>(std::lround(out->dAmount[0]));
  return row.Ok();
}

// The first nine fields match the stock row, then the places shift: the matched quantity is in F9
// instead of F10 and the actions in F11 instead of F12. Condition and pre-order are not read and
// stay 0.
bool ReadHKOrderRow(const CTradeSrvAnswerRecord& record, NXP_QUERYORDER_RECORD* out) {
  std::memset(out, 0, sizeof *out);
  CRow row(record.fields, 30);
  ReadTradeHead(row, out);
  out->nPriceType = row.Int(5);
  out->dPrice = row.Price(6);
  out->nQtyOriginal = row.Qty(7, true);
  SetText(out->szOrderNo, row.Required(8));
  out->nQtyMatched = row.Qty(9);
  out->nActions = row.Int(11);
  out->nCreateDate = row.Int(12);
  out->nCreateTime = row.Int(13);
  SetText(out->szStateMsg, row.Text(15));
  SetText(out->szOID, row.Text(16));
  SetText(out->szCodeMsg, row.Text(20));
  SetText(out->szCurrency, row.Text(21));
  out->dAvgPrice = row.Price(23);
  SetText(out->szAccount, row.Required(25));
  out->nQtyCurrent = row.Qty(28, true);
  const std::string code = row.Text(29);
  SetText(out->szCode, code);
  SetText(out->szSymbolName, row.Text(34));
  return FinishOrderRow(row, code, out);
}

// Only fields up to the account in F22 are required. Later ones may be absent, but a malformed
// number among them still fails the row.
bool ReadHKMatchRow(const CTradeSrvAnswerRecord& record, NXP_QUERYMATCH_RECORD_HK* out) {
  std::memset(out, 0, sizeof *out);
  CRow row(record.fields, 23);
  NXP_QUERYMATCH_RECORD& m = out->match;
  ReadMatchHead(row, &m);
  m.dFee = row.Double(12);
  SetText(m.szCurrency, row.Text(15));
  SetText(m.szMatchID, row.Text(20).empty() ? row.Text(13) : row.Text(20));
  SetText(m.szAccount, row.Required(22));
  SetText(m.szSymbolName, row.Text(23));
  // The settlement fields follow; an older answer that stops before them leaves them empty.
  SetText(out->szSource, row.Text(16));
  SetText(out->szMark, row.Text(24));
  out->dAmount = row.Double(26);
  out->dOtherFee = row.Double(27);
  out->dNetAmount = row.Double(28);
  out->nPayDate = row.Int(29);
  const int32_t kind = row.Int(30);
  // Kinds other than 1 and 2 are folded into 0, so readers of the record have three values to deal
  // with.
  out->nActType = kind == 1 || kind == 2 ? kind : 0;
  out->nMultiCurrency = row.Text(31) == "1" ? 1 : 0;
  SetText(out->szSettleCurrency, row.Text(32));
  SetText(out->szMarket, row.Text(33));
  return row.Ok();
}

bool ReadHKHoldingRow(const CTradeSrvAnswerRecord& record, const std::string& account,
                      NXP_HOLDING_RECORD* out) {
  std::memset(out, 0, sizeof *out);
  CRow row(record.fields, 10);
  SetText(out->szSymbol, row.Symbol(0));
  out->nQty = row.Qty(2, true);
  SetText(out->szCurrency, row.Text(7));
  SetText(out->szSymbolName, row.Text(8));
  out->nTradeType = row.Int(9);
  out->nQtySellable = row.Text(17).empty() ? out->nQty : row.Qty(17);
  out->dCost = row.Double(20);
  // The row gives the total cost, so the price is an average: 12000 over 400 shares is 30. The
  // test avoids dividing by zero for an empty holding.
  out->dPrice = out->nQty > 0 ? out->dCost / out->nQty : 0;
  SetText(out->szAccount, account);
  return row.Ok();
}

// The return value tells whether the row could be read, not whether the order was taken. A refusal
// with no order number still returns true, with nAccepted 0 and the code and message filled.
bool ReadStockOrderAnswer(const CTradeSrvAnswerRecord& record, NXP_ORDER_RESULT* out) {
  std::memset(out, 0, sizeof *out);
  CRow row(record.fields, 8);
  const std::string orderNo = row.Text(1);
  const std::string code = row.Text(6);
  SetText(out->szOrderNo, orderNo);
  out->nTDate = row.Int(2);
  SetText(out->szOID, row.Text(3));
  SetText(out->szCode, code);
  SetText(out->szCodeMsg, row.Text(7));
  if (!row.Ok()) return false;
  // All three signs must agree: F5 is "1", the code is empty or "0", and an order number was
  // given.
  out->nAccepted = row.Text(5) == "1" && (code.empty() || code == "0") && !orderNo.empty();
  return true;
}

// The caller says which field holds the order number, and the required count follows from it:
// field 5 needs a row of six. A row with an empty number is still read, but not as accepted.
bool ReadHKOrderAnswer(const CTradeSrvAnswerRecord& record, int orderNoField,
                       NXP_ORDER_RESULT* out) {
  std::memset(out, 0, sizeof *out);
  CRow row(record.fields, static_cast<std::size_t>(orderNoField) + 1);
  out->nTDate = row.Int(0);
  SetText(out->szOID, row.Text(1));
  const std::string orderNo = row.Text(static_cast<std::size_t>(orderNoField));
  SetText(out->szOrderNo, orderNo);
  if (!row.Ok()) return false;
  // A Hong Kong refusal is an error answer; a row is the broker's acceptance.
  out->nAccepted = !orderNo.empty();
  return true;
}

// Quantities are read as doubles without the sign check of Qty, so the range test at the end is
// what bounds them.
bool ReadHKHoldingEntry(const CTradeSrvAnswerRecord& record, NXP_HK_HOLDING* out) {
  std::memset(out, 0, sizeof *out);
  CRow row(record.fields, 29);
  SetText(out->szSymbol, row.Symbol(0));
  SetText(out->szCurrency, row.Text(7));
  SetText(out->szSecurityName, row.Text(8));
  out->nTradeType = row.Int(9);
  out->dStopQty = row.Double(10);
  out->nAccType = row.Int(11);
  out->nDate = row.Int(12);
  out->dClosePrice = row.Price(13);
  out->dQty = row.Double(14);
  out->dLastQty = row.Double(15);
  // Without a sellable figure the whole holding is free to sell.
  out->dSellableQty = row.Text(17).empty() ? out->dQty : row.Double(17);
  // The nine figures come from F18 to F26 in order and may be negative.
  for (int i = 0; i < 9; ++i) out->dFigures[i] = row.Double(static_cast<std::size_t>(18 + i));
  SetText(out->szBrokerCode, row.Text(27));
  SetText(out->szMarket, row.Text(28));
  SetText(out->szAccKind, row.Text(29));
  // Quantities are shares the model counts in whole numbers: none below 0 or past its range.
  for (double q : {out->dStopQty, out->dLastQty, out->dSellableQty, out->dQty})
    if (q < 0 || q > 2147483647.0) return false;
  return row.Ok();
}

}  // namespace tsanswer
