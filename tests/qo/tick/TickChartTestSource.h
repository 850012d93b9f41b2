#pragma once
// A symbol as tables for the tick chart's rules: quote fields, tick lists of (time, price) or
// minute records, attributes and a price grid of one tick size per price band.

#include <map>
#include <utility>
#include <vector>

#include "feed/Fields.h"
#include "qo/tick/TickChartAxis.h"

class CTickTableSource : public ITickChartSource {
 public:
  struct Record {
    std::map<int, int32_t> fields;
  };

  int GetTickRecordCount(int kind) const override {
    auto it = m_lists.find(kind);
    return it == m_lists.end() ? 0 : static_cast<int>(it->second.size());
  }
  int32_t GetTickField(int kind, int index, int field) const override {
    auto it = m_lists.find(kind);
    if (it == m_lists.end() || index < 0 || index >= static_cast<int>(it->second.size()))
      return FIELD_NO_VALUE;
    auto f = it->second[index].fields.find(field);
    return f == it->second[index].fields.end() ? FIELD_NO_VALUE : f->second;
  }
  int32_t GetQuoteField(int field) const override {
    auto it = m_quote.find(field);
    return it == m_quote.end() ? FIELD_NO_VALUE : it->second;
  }
  int GetSymbolType() const override { return m_type; }
  int GetSubType() const override { return m_subType; }
  int GetDecimalPt() const override { return m_decimals; }
  int GetExchID() const override { return m_exch; }
  int32_t FindSpread(int32_t price) const override {
    int32_t step = m_bands.empty() ? 1 : m_bands.front().second;
    for (const auto& [from, s] : m_bands)
      if (price >= from) step = s;
    return step;
  }

  // A trade tick (time, price) appended to list 1.
  void AddTick(int time, int price, int kind = 1) {
    m_lists[kind].push_back(Record{{{FIELD_TIME, time}, {FIELD_LAST_PRICE, price}}});
  }
  // A minute record (time, close, high, low) appended to list 50.
  void AddMinute(int time, int close, int high, int low, int kind = 50) {
    m_lists[kind].push_back(Record{{{FIELD_TIME, time},
                                    {FIELD_LAST_PRICE, close},
                                    {FIELD_MINUTE_HIGH, high},
                                    {FIELD_MINUTE_LOW, low}}});
  }

  std::map<int, std::vector<Record>> m_lists;
  std::map<int, int32_t> m_quote;
  int m_type = 1;
  int m_subType = 0;
  int m_decimals = 2;
  int m_exch = 1;
  std::vector<std::pair<int32_t, int32_t>> m_bands{{0, 5}};  // (lower price, tick size)
};
