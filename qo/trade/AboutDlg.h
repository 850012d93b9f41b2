#pragma once
// The application's about box (template 356): the caption and three text lines are the
// template's formats filled with the application title and the version record's texts (company,
// copyright, short version, language, description); below them string 43785. A format left
// empty keeps its control as it is. Modal, without a parent window.

#include <string>

#include "win/Dialog.h"

class CAboutDlg : public CDialog {
 public:
  static constexpr UINT IDD = 356;
  static constexpr int kIcon = 1154;
  static constexpr int kLine1 = 1151;
  static constexpr int kLine2 = 1152;
  static constexpr int kLine3 = 1153;
  static constexpr int kNote = 1121;

  // What the about box shows of the version record of the resource library.
  struct CAppInfo {
    std::string company;      // text 1 (the company key)
    std::string description;  // text 2
    std::string copyright;    // text 6
    std::string version;      // the short version
    std::string language;     // the record's language, or string 43800 when that differs
  };
  static CAppInfo ReadAppInfo();
  // The format with each "%s" replaced in turn by the values (missing values leave it empty);
  // "%%" stands for "%".
  static std::string FillFormat(const std::string& format, const std::string& first,
                                const std::string& second = std::string());

  CAboutDlg();

  BOOL OnInitDialog() override;

 protected:
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  // The template's text of a control (the caption for 0).
  virtual std::string TemplateText(int nID) const;

 private:
  CStatic m_icon, m_line1, m_line2, m_line3;
  CEdit m_note;
  CButton m_btnOk;
};
