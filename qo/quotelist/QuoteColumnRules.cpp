#include "qo/quotelist/QuoteColumnRules.h"

#include <vector>

namespace quotecols {

bool InsertTitleField(std::string& text, unsigned fieldId, int count, int menuColumn) {
  if (count <= 0 || text.empty()) return false;
  const std::string id = std::to_string(fieldId);
  // The comma that ends column menuColumn, at most count - 1 commas in.
  size_t found = std::string::npos;
  size_t from = 0;
  for (int k = 0; k < count - 1; ++k) {
    const size_t c = text.find(',', from);
    if (c == std::string::npos) break;
    found = c;
    if (k == menuColumn) break;
    from = c + 1;
  }
  const size_t last = text.rfind(',');
  if (found == std::string::npos || last == std::string::npos) {
    text += "," + id;
  } else if (found < last) {
    if (found >= 1) text.insert(found + 1, id + ",");
  } else if (menuColumn < count - 1) {
    text.insert(found + 1, id + ",");
  } else {
    text += "," + id;
  }
  return true;
}

bool RemoveTitleField(std::string& text, int count, int menuColumn) {
  if (count < 2 || text.empty() || menuColumn <= 0) return false;
  size_t before = std::string::npos;
  size_t from = 0;
  int steps = 0;
  for (; steps < menuColumn && steps < count - 1; ++steps) {
    const size_t c = text.find(',', from);
    if (c == std::string::npos) break;
    before = c;
    from = c + 1;
  }
  if (before == std::string::npos || steps < menuColumn) return false;
  const size_t next = text.find(',', before + 1);
  text.erase(before, next == std::string::npos ? std::string::npos : next - before);
  return true;
}

std::string ExportFieldList(const std::string& fieldList) {
  std::string out;
  size_t p = 0;
  while (p <= fieldList.size()) {
    size_t c = fieldList.find(',', p);
    if (c == std::string::npos) c = fieldList.size();
    const std::string entry = fieldList.substr(p, c - p);
    if (!entry.empty() && entry != "253" && entry != "126") {
      if (!out.empty()) out += ',';
      out += entry;
    }
    p = c + 1;
  }
  return out;
}

bool IsFixedMenuColumn(int column, int gridFixed) {
  return gridFixed == 1 ? column == 0 : column <= 1;
}

void ColumnItemStates(bool fixedColumn, int firstField, bool& item0, bool& item1) {
  item0 = item1 = true;
  if (!fixedColumn) return;
  if (firstField == 1) item0 = false;
  if (firstField == 2) item1 = false;
}

}  // namespace quotecols
