#pragma once
// The deal filter form of the money-market rate page and of the time-and-sales module: term
// range, classes 1 to 5, sub-classes 1 and 2 and 套用, in place of the filter web page of the
// maker's HTML server. 套用 reads the form as the three filter parts and hands them to the pane
// (`OnFormParts`), which checks them with its own complaints and reports them.
//
// UI thread only.

#include <memory>
#include <string>

#include "qo/tick/TickChartChequeRules.h"
#include "win/Wnd.h"

class CButton;
class CEdit;
class CStatic;

class CChequeFilterForm : public CWnd {
  DECLARE_DYNAMIC(CChequeFilterForm)

 public:
  static constexpr UINT kApplyId = 3301;
  static constexpr UINT kFirstClassId = 3310;     // + class - 1
  static constexpr UINT kFirstSubClassId = 3320;  // + sub-class - 1
  static constexpr UINT kTermMinId = 3330;
  static constexpr UINT kTermMaxId = 3331;
  static constexpr UINT kTradeDateId = 3340;

  explicit CChequeFilterForm(const chequerate::FilterFormSpec& spec);
  ~CChequeFilterForm() override;

  const chequerate::FilterFormSpec& GetFormSpec() const { return m_spec; }
  // The form shows a filter text; a text without three parts changes nothing.
  void ShowFilter(const std::string& text);
  // The form's choices as the three parts.
  void ReadForm(std::string* pTerms, std::string* pClasses, std::string* pSubClasses) const;
  // The pane's own check of three parts: 0, else its complaint's string id.
  unsigned CheckParts(const std::string& a, const std::string& b, const std::string& c) const {
    return chequerate::CheckFilterParts(m_spec.complaints, a, b, c);
  }
  // The trade date beside the term range (the time-and-sales module's form shows one).
  void SetTradeDateText(const std::string& text);
  // The controls shown or hidden (a pane that shows its web page instead).
  void ShowForm(BOOL bShow);
  BOOL HasForm() const { return m_apply != nullptr; }

 protected:
  // 套用 with the form's parts.
  virtual void OnFormParts(const std::string& a, const std::string& b, const std::string& c) = 0;
  // The complaint of a part the check refused, in a box owned by the form.
  void Complain(unsigned nStringId);

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void LayoutForm(int cx);

  const chequerate::FilterFormSpec& m_spec;
  // The part of the third part the form does not show (the list's linked rule).
  std::string m_strTail = "1";
  std::string m_strTradeDate;
  std::unique_ptr<CStatic> m_termLabel, m_termTo, m_classLabel, m_subClassLabel, m_tradeDate;
  std::unique_ptr<CEdit> m_termMin, m_termMax;
  std::unique_ptr<CButton> m_classes[chequerate::kClassCount];
  std::unique_ptr<CButton> m_subClasses[chequerate::kSubClassCount];
  std::unique_ptr<CButton> m_apply;
};
