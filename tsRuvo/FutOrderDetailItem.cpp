#include "tsRuvo/FutOrderDetailItem.h"

std::string& CFutOrderDetailItem::Text(int n) {
  switch (n) {
    case Action:
      return m_strAction;
    case CreateDate:
      return m_strCreateDate;
    case CreateTime:
      return m_strCreateTime;
    default:
      break;
  }
  if (n > CreateTime && n <= LastText) return m_texts[static_cast<std::size_t>(n - Qcancel)];
  m_scratch.clear();
  return m_scratch;
}
