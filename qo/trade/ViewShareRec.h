#pragma once
// A record the views of one trade view share (a query's state, a chosen account ...), named by a
// key of a name and two numbers, and the trade view's registry of them.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "win/Geometry.h"

class CViewShareRec {
 public:
  CViewShareRec(std::string name, int32_t nFirst, int32_t nSecond)
      : m_strName(std::move(name)), m_nFirst(nFirst), m_nSecond(nSecond) {}

  // Equal names byte for byte and both numbers equal.
  bool SameKey(const CViewShareRec& other) const {
    return m_strName == other.m_strName && m_nFirst == other.m_nFirst &&
           m_nSecond == other.m_nSecond;
  }
  const std::string& GetName() const { return m_strName; }
  int32_t GetFirst() const { return m_nFirst; }
  int32_t GetSecond() const { return m_nSecond; }

  // Empties texts A and B, C back to 999, both rectangles zeroed; D, E and the key stay.
  void Reset() {
    m_strA.clear();
    m_strB.clear();
    m_nC = 999;
    m_rc1 = CRect(0, 0, 0, 0);
    m_rc2 = CRect(0, 0, 0, 0);
  }

  void SetTextA(const std::string& text) { m_strA = text; }
  const std::string& GetTextA() const { return m_strA; }
  void SetTextB(const std::string& text) { m_strB = text; }
  const std::string& GetTextB() const { return m_strB; }
  void SetC(int32_t n) { m_nC = n; }
  int32_t GetC() const { return m_nC; }
  void SetD(int32_t n) { m_nD = n; }
  int32_t GetD() const { return m_nD; }
  void SetE(int32_t n) { m_nE = n; }
  int32_t GetE() const { return m_nE; }
  void SetRect1(const CRect& rc) { m_rc1 = rc; }
  const CRect& GetRect1() const { return m_rc1; }
  void SetRect2(const CRect& rc) { m_rc2 = rc; }
  const CRect& GetRect2() const { return m_rc2; }

 private:
  std::string m_strName;
  int32_t m_nFirst;
  int32_t m_nSecond;
  std::string m_strA, m_strB;
  int32_t m_nC = 999;
  int32_t m_nD = 0;
  CRect m_rc1, m_rc2;
  int32_t m_nE = 0;
};

// The shared records of a trade view, in the order added, keys unique; the registry shares the
// ownership of each record it holds.
class CViewShareRecList {
 public:
  CViewShareRec* Find(const CViewShareRec& key) const {
    for (const auto& rec : m_recs)
      if (rec->SameKey(key)) return rec.get();
    return nullptr;
  }
  // FALSE (nothing added) when a record of an equal key is there, or for no record.
  bool Add(std::shared_ptr<CViewShareRec> rec) {
    if (!rec || Find(*rec)) return false;
    m_recs.push_back(std::move(rec));
    return true;
  }
  std::vector<CViewShareRec*> FindByName(const std::string& name) const {
    std::vector<CViewShareRec*> out;
    for (const auto& rec : m_recs)
      if (rec->GetName() == name) out.push_back(rec.get());
    return out;
  }
  void Clear() { m_recs.clear(); }
  size_t GetCount() const { return m_recs.size(); }

 private:
  std::vector<std::shared_ptr<CViewShareRec>> m_recs;
};
