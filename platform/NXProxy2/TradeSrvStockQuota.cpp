/*
 * Fetches one of three stock lists, quotas, warned symbols or their groups, and reads it from XML
 * rows in the answer. RunStockQuotaRequest picks the command and parameters by kind, sends them
 * for one account and passes the raw answer text to AddList; RebuildStockQuotaResult passes kept
 * text to the same function. AddList chooses the item type and row reader, and ReadList applies
 * that reader to each row from ReadInfoRows, logging and dropping those it refuses. The readers
 * share no state, so each row stands or falls alone.
 */
#include "NXProxy2/TradeSrvStockQuota.h"

#include <pugixml.hpp>

#include <cstring>
#include <utility>

#include "NXProxy2/TradeSrvCommand.h"
#include "QOLog/QOLog.h"
#include "win/Codec.h"
#include "win/TextUtil.h"

namespace tsquota {

using nxp::detail::CRefCounted;
using nxp::detail::CTradeSrvCommandResult;
using Row = std::vector<std::pair<std::string, std::string>>;

constexpr int kStockMarket = 2;
constexpr int kAccStock = 1;
constexpr int kQuotaCmd = 20, kCaveatorCmd = 21, kCaveatorGroupCmd = 48;

// Opened once on first use, in the folder QOLogInit has set by then.
CQOLog& Log() {
  static CQOLog log;
  static const bool opened = log.Open(nullptr, "Qo", "NXProxy2");
  (void)opened;
  return log;
}

// A missing attribute and an empty one both give an empty string, so callers cannot tell them
// apart. Names are compared with case, and the first of two equal names wins.
std::string ValueOf(const Row& row, const char* name) {
  for (const auto& [key, value] : row)
    if (key == name) return win::Trim(value);
  return std::string();
}

template <std::size_t N>
void Copy(const std::string& text, char (&field)[N]) {
  win::CopyUtf8Prefix(text, field, N);
}

// Stops at the field's end, since a code that fills the whole array leaves no room for a closing
// zero.
template <std::size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// A whole number as the broker wrote it ("0" when empty); false for any other text.
bool WholeNumber(const std::string& text, std::string* out) {
  int32_t value = 0;
  // The item gets the number written anew, not the text as it was sent, so the values have one
  // form. On failure *out stays as it was.
  if (!tsanswer::ParseInt(text, &value)) return false;
  *out = std::to_string(value);
  return true;
}

template <class Item, class Interface>
class CList : public CRefCounted<Interface> {
 public:
  std::vector<Item> m_items;
  int GetCount() override { return static_cast<int>(m_items.size()); }
  const Item* GetAt(int index) override {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_items[static_cast<std::size_t>(index)];
  }
};

// The item starts uninitialised, so a reader passed in must set all of it before returning true;
// the ones here clear it first. The list is never null, and it is empty when the text holds no
// rows.
template <class Item, class Interface, class Read>
Interface* ReadList(const std::string& answerText, int kind, Read read) {
  auto* list = new CList<Item, Interface>;
  const auto rows = ReadInfoRows(answerText);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Item item;
    if (read(rows[i], &item))
      list->m_items.push_back(item);
    else
      Log().Write(QOLOG_ERROR, "CTradeSrvService::Execute() kind %d: row %zu unreadable, skipped",
                  kind, i);
  }
  return list;
}

// A new kind needs a case here as well as a command in RunStockQuotaRequest; without the case the
// result carries no list.
void AddList(CTradeSrvCommandResult* result, int kind, const std::string& answerText) {
  switch (kind) {
    case NXP_REQ_QUOTA:
      result->AddTyped(NXP_RESULT_QUOTA,
                       ReadList<NXP_QUOTA_ITEM, ITSResultQuota>(answerText, kind, ReadQuotaRow));
      break;
    case NXP_REQ_CAVEATOR:
      result->AddTyped(NXP_RESULT_CAVEATOR, ReadList<NXP_CAVEATOR_ITEM, ITSResultCaveator>(
                                                answerText, kind, ReadCaveatorRow));
      break;
    case NXP_REQ_CAVEATOR_GROUP:
      result->AddTyped(NXP_RESULT_CAVEATOR_GROUP,
                       ReadList<NXP_CAVEATOR_GROUP_ITEM, ITSResultCaveatorGroup>(
                           answerText, kind, ReadCaveatorGroupRow));
      break;
    default:
      break;
  }
}

std::vector<Row> ReadInfoRows(const std::string& answerText) {
  std::vector<Row> rows;
  // The text declares Big5; the parser reads UTF-8.
  std::string text = win::Big5ToUtf8(answerText);
  // Parsing starts at the root element. Whatever stands before it is cut, including a declaration
  // that would still name Big5 after the conversion. Text without this root gives no rows.
  const std::size_t root = text.find("<Result");
  if (root == std::string::npos) return rows;
  text.erase(0, root);
  pugi::xml_document doc;
  // A text that does not parse gives no rows at all, rather than those read up to the error.
  if (!doc.load_string(text.c_str())) return rows;
  // A missing step on this path needs no test: pugixml answers with an empty node, whose children
  // are none, so the loop simply does not run.
  const pugi::xml_node data = doc.child("Result").child("Data").child("Info").child("Data");
  for (pugi::xml_node node : data.children("Row")) {
    Row row;
    // Names and values are copied into strings because the document, which owns the originals,
    // ends with this function.
    for (pugi::xml_attribute a : node.attributes()) row.emplace_back(a.name(), a.value());
    rows.push_back(std::move(row));
  }
  return rows;
}

bool ReadQuotaRow(const Row& row, NXP_QUOTA_ITEM* out) {
  std::memset(out, 0, sizeof *out);
  const std::string symbol = ValueOf(row, "StockID");
  // A symbol too long for its field is refused, not cut, because a shortened symbol could name
  // another stock. The >= keeps one byte for the closing zero. The stock name is only for display
  // and may be cut.
  if (symbol.empty() || symbol.size() >= sizeof out->szSymbol) return false;
  std::string values[4];
  const char* names[4] = {"Q1", "Q2", "Q3", "Q4"};
  // All four numbers must parse before any is copied. A missing one becomes "0" and does not spoil
  // the row.
  for (int i = 0; i < 4; ++i)
    if (!WholeNumber(ValueOf(row, names[i]), &values[i])) return false;
  Copy(symbol, out->szSymbol);
  Copy(ValueOf(row, "StockName"), out->szName);
  Copy(values[0], out->szValue1);
  Copy(values[1], out->szValue2);
  Copy(values[2], out->szValue3);
  Copy(values[3], out->szValue4);
  // Only the exact text "1" sets a flag; a missing attribute or any other text gives 0.
  out->cFlag1 = ValueOf(row, "S1") == "1" ? 1 : 0;
  out->cFlag3 = ValueOf(row, "S3") == "1" ? 1 : 0;
  return true;
}

bool ReadCaveatorRow(const Row& row, NXP_CAVEATOR_ITEM* out) {
  std::memset(out, 0, sizeof *out);
  const std::string symbol = ValueOf(row, "StockID");
  const std::string group = ValueOf(row, "Group");
  const std::string code = ValueOf(row, "Code");
  int32_t kind = 0;
  double amount = 0;
  // The group may be empty here, unlike in ReadCaveatorGroupRow, where it is the key. The code may
  // be empty or one byte long, and a missing Kind reads as 0.
  if (symbol.empty() || symbol.size() >= sizeof out->szSymbol ||
      group.size() >= sizeof out->szGroup || code.size() > 1 ||
      !tsanswer::ParseInt(ValueOf(row, "Kind"), &kind) ||
      !tsanswer::ParseDouble(ValueOf(row, "Amt"), &amount))
    return false;
  Copy(symbol, out->szSymbol);
  Copy(ValueOf(row, "StockName"), out->szName);
  Copy(ValueOf(row, "Msg"), out->szMessage);
  out->nKind = kind;
  // An empty code is stored as 0; otherwise the character itself is stored, so "1" becomes the
  // character '1' and not the number 1.
  out->cCode = code.empty() ? 0 : code[0];
  out->dAmount = amount;
  Copy(group, out->szGroup);
  return true;
}

bool ReadCaveatorGroupRow(const Row& row, NXP_CAVEATOR_GROUP_ITEM* out) {
  std::memset(out, 0, sizeof *out);
  const std::string group = ValueOf(row, "Group");
  if (group.empty() || group.size() >= sizeof out->szGroup) return false;
  Copy(group, out->szGroup);
  Copy(ValueOf(row, "Name"), out->szName);
  return true;
}

}  // namespace tsquota

// The range test relies on the three request constants lying together, with the quota first and
// the group last. A constant placed between them would be accepted too.
bool IsStockQuotaRequestKind(int kind) {
  return kind >= NXP_REQ_QUOTA && kind <= NXP_REQ_CAVEATOR_GROUP;
}

ITSResult* RunStockQuotaRequest(const CTradeSrvRequestContext& context, int kind,
                                const void* record, int size, const NXP_ACCOUNT_INFO* blocks,
                                int count) {
  using namespace tsquota;
  using tsquery::Refusal;
  TradeSrvParamRecords records(1);
  // The group list is the default: it needs no input, so record and size are not looked at and one
  // empty parameter record is sent. Any kind other than the two tested below would take this path,
  // so the kind must be tested before the call.
  int command = kCaveatorGroupCmd;
  if (kind == NXP_REQ_QUOTA) {
    if (!record || size != static_cast<int>(sizeof(NXP_QUOTA_INFO)))
      return Refusal(E_INVALIDARG, "bad request");
    NXP_QUOTA_INFO info;
    // Working on a copy avoids reading the caller's block through a pointer that may not be
    // aligned for the structure.
    std::memcpy(&info, record, sizeof info);
    records[0] = {Text(info.szCode), "0"};
    command = kQuotaCmd;
  } else if (kind == NXP_REQ_CAVEATOR) {
    if (!record || size != static_cast<int>(sizeof(NXP_CAVEATOR_INFO)))
      return Refusal(E_INVALIDARG, "bad request");
    NXP_CAVEATOR_INFO info;
    std::memcpy(&info, record, sizeof info);
    records[0] = {Text(info.szSymbol)};
    command = kCaveatorCmd;
  }
  std::vector<CTradeSrvAccount> accounts = tsquery::AccountsOf(blocks, count, kAccStock);
  if (accounts.empty()) return Refusal(NXP_RESULT_NOT_SUPPORTED, "no account");
  // Drops all accounts but the first; safe to shrink only because an empty list has already
  // returned.
  accounts.resize(1);
  tsquery::CCommand c =
      tsquery::RunCommand(context, kStockMarket, command, accounts, std::move(records), nullptr);
  c.result->SetResultType(kind, 0);
  // A failed command returns with its code and kind but without a list, so its text is not
  // searched for rows.
  if (c.result->GetResultCode() != 0) return c.result;
  AddList(c.result, kind, c.result->GetAnswer());
  return c.result;
}

ITSResult* RebuildStockQuotaResult(int kind, const std::string& answerText) {
  using namespace tsquota;
  if (!IsStockQuotaRequestKind(kind)) return nullptr;
  CTradeSrvAnswer answer;
  // The parsed answer serves only to check the text and to give the server time. The rows are read
  // from answerText itself, as in a live request.
  CTradeSrvCommandResult* result = tsquery::KeptAnswerResult(kind, 0, answerText, answer);
  if (!result) return nullptr;
  result->SetAnswerTime(tsanswer::ReadAnswerTime(answer.serverTime));
  AddList(result, kind, answerText);
  return result;
}
