/*
 * Keeps a conditional order's entry list: made on the first added entry, deleted with its entries
 * by the destructor.
 */
#include "tsRuvo/FutCondOrderItem.h"

#include <memory>

CFutCondOrderItem::CFutCondOrderItem() : CTradeSrvRecordBase(State2) {}

CFutCondOrderItem::~CFutCondOrderItem() {
  if (m_pEntries) {
    for (Entry* entry : *m_pEntries) delete entry;
    delete m_pEntries;
  }
}

void CFutCondOrderItem::AddEntry(const Entry& texts) {
  // The unique_ptr frees the copy if making or growing the list throws.
  auto entry = std::make_unique<Entry>(texts);
  if (!m_pEntries) m_pEntries = new std::vector<Entry*>;
  m_pEntries->push_back(entry.get());
  entry.release();
}
