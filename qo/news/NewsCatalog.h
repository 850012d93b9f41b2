#pragma once
// A news catalogue: the provider and category tables a headline query reads, and its two
// switches. With the date filter on, a headline list fills and adds only headlines dated within
// the query's [begin, end]. The tables come with the news views; the hub fills none yet.

class CNewsCatalog {
 public:
  CNewsCatalog() = default;
  virtual ~CNewsCatalog() = default;

  void SetSwitch(int n) { m_nSwitch = n; }
  int GetSwitch() const { return m_nSwitch; }
  void SetDateFilter(int n) { m_nDateFilter = n; }
  int IsDateFilterOn() const { return m_nDateFilter; }

 private:
  int m_nSwitch = 0;
  int m_nDateFilter = 0;
};
