// The key's database items: the engine's database data of its symbol, read as text lines of
// tab-separated strings.

#include <cstdlib>
#include <cstring>

#include "qoStock/StockKey.h"
#include "server/MVObj2/MVSymbol.h"

namespace {

// A leading line "#DATE=yyyymmdd" is the date the data carry (*pDate), not an item.
std::vector<std::vector<std::string>> ParseDBRows(const char* text, int size, int* pDate) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  int i = 0;
  *pDate = 0;
  static constexpr char kDateLine[] = "#DATE=";
  constexpr int kDateLineSize = sizeof kDateLine - 1;
  if (size >= kDateLineSize && std::strncmp(text, kDateLine, kDateLineSize) == 0) {
    i = kDateLineSize;
    // Digits are collected up to the line end, a NUL or the end of the block, and the scan then
    // steps over the newline so that the first item row does not start with an empty line.
    std::string date;
    for (; i < size && text[i] && text[i] != '\n'; ++i) date += text[i];
    if (i < size && text[i] == '\n') ++i;
    *pDate = std::atoi(date.c_str());
  }
  // Reading stops at a NUL or after size bytes, whichever comes first. "a\tb\r\nc" gives the rows
  // {a, b} and {c}; an empty line gives a row of one empty string.
  for (; i < size && text[i]; ++i) {
    const char c = text[i];
    if (c == '\t') {
      row.push_back(field);
      field.clear();
    } else if (c == '\n') {
      row.push_back(field);
      field.clear();
      rows.push_back(std::move(row));
      // A moved-from vector has no promised content, so it is cleared before the next row is
      // collected.
      row.clear();
    } else if (c != '\r') {
      field += c;
    }
  }
  // Takes in a last line that has no newline. After a closing newline both are empty, so no extra
  // row is added.
  if (!field.empty() || !row.empty()) {
    row.push_back(field);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

// Without a symbol nothing is fetched and the result tells whether rows or a block are already
// held. With one, a failed read also drops the old data, so stale rows are not served after FALSE.
BOOL CStockKey::UpdateDBData(int type, const std::string& name) {
  if (!m_pSymbol) return m_dbItems.count(type) || m_dbBlocks.count(type) ? TRUE : FALSE;
  void* data = nullptr;
  int size = 0;
  const HRESULT hr = m_pSymbol->GetDBData(name.c_str(), type, &data, &size);
  if (FAILED(hr) || !data) {
    if (data) std::free(data);
    m_dbItems.erase(type);
    m_dbDates.erase(type);
    m_dbBlocks.erase(type);
    return FALSE;
  }
  int date = 0;
  // The block keeps the text as received, with its date line; a negative size gives an empty
  // block. Both copies must be made before the buffer is freed below.
  m_dbBlocks[type].assign(static_cast<const char*>(data), static_cast<size_t>(size > 0 ? size : 0));
  m_dbItems[type] = ParseDBRows(static_cast<const char*>(data), size, &date);
  m_dbDates[type] = date;
  std::free(data);
  return TRUE;
}

int CStockKey::GetDBBlockData(int type, std::string& out, const std::string&) const {
  auto it = m_dbBlocks.find(type);
  out = it == m_dbBlocks.end() ? std::string() : it->second;
  return static_cast<int>(out.size());
}

void CStockKey::ReleaseDBData(int type, const std::string&) {
  m_dbBlocks.erase(type);
  m_dbItems.erase(type);
  m_dbDates.erase(type);
}

void CStockKey::RemoveDBDataType(int type) { ReleaseDBData(type, std::string()); }

int CStockKey::GetDBItemCount(int type, const std::string&) const {
  auto it = m_dbItems.find(type);
  return it == m_dbItems.end() ? 0 : static_cast<int>(it->second.size());
}

BOOL CStockKey::GetDBItemStringArrayAt(int type, int k, const std::string&,
                                       std::vector<std::string>& out) const {
  out.clear();
  auto it = m_dbItems.find(type);
  // Since out is emptied first, a bad index or unknown type leaves no row of an earlier call in
  // it.
  if (it == m_dbItems.end() || k < 0 || k >= static_cast<int>(it->second.size())) return FALSE;
  out = it->second[static_cast<size_t>(k)];
  return TRUE;
}

// Replaces the rows alone; the block and the date of the type stay as they were.
void CStockKey::SetDBItems(int type, std::vector<std::vector<std::string>> items) {
  m_dbItems[type] = std::move(items);
}

int CStockKey::GetDBDataDate(int type, const std::string&) const {
  auto it = m_dbDates.find(type);
  // 0 stands both for a type not held and for data without a date line.
  return it == m_dbDates.end() ? 0 : it->second;
}
