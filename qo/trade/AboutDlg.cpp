/*
 * Builds the about box in code: the constructor lays down an empty template, and OnInitDialog
 * creates the controls once the dialog has a window. TemplateText supplies the formats,
 * ReadAppInfo the values, and FillFormat joins the two for the caption and the text lines. When
 * the box is shown, the caret of the note made by OnInitDialog is moved to its end.
 */
#include "qo/trade/AboutDlg.h"

#include "qoVersion/FileVersion.h"
#include "win/Module.h"
#include "win/TextCase.h"

namespace {
constexpr UINT kAbdTitleId = 0xE000;
constexpr UINT kAbdNoteId = 43785;
constexpr UINT kAbdLanguageId = 43800;
}  // namespace

CAboutDlg::CAboutDlg() : CDialog(IDD, nullptr) {
  // A virtual call in a constructor reaches this class's own TemplateText, so a derived class's
  // caption takes effect only when OnInitDialog asks again.
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 220, 120,
              TemplateText(0));
}

std::string CAboutDlg::TemplateText(int nID) const {
  switch (nID) {
    case 0:
      return "關於 %s";
    case kLine1:
      return "%s  %s";
    case kLine2:
      return "版本 %s (%s)";
    case kLine3:
      return "%s - %s";
    default:
      return std::string();
  }
}

CAboutDlg::CAppInfo CAboutDlg::ReadAppInfo() {
  CAppInfo info;
  CFileVersion version;
  CVerInfo record;
  // Without a version record the texts stay empty and the box still opens, showing only the
  // formats' fixed parts.
  if (!version.VersionInfo(std::string(), record)) return info;
  info.company = record.GetText(VI_COMPANY);
  info.description = record.GetText(VI_DESCRIPTION);
  info.copyright = record.GetText(VI_COPYRIGHT);
  info.version = version.QoVerString(1);
  info.language = version.QoLangString();
  const std::string language = win::LoadStringText(kAbdLanguageId);
  if (!language.empty() && !win::EqualNoCase(language, info.language)) info.language = language;
  return info;
}

std::string CAboutDlg::FillFormat(const std::string& format, const std::string& first,
                                  const std::string& second) {
  // The formats are texts, never handed to printf.
  std::string out;
  // One pass, so a "%s" inside an inserted value is not replaced. A "%" before another character,
  // or at the end, is copied: "%s 5%" with "A" gives "A 5%".
  int used = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == 's') {
        out += used == 0 ? first : used == 1 ? second : std::string();
        ++used;
        ++i;
        continue;
      }
      if (format[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Positions below are in dialog units, which MapDialogRect turns into pixels.
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  const std::string caption = TemplateText(0);
  if (!caption.empty())
    SetWindowText(FillFormat(caption, win::LoadStringText(kAbdTitleId)).c_str());
  // The application's icon has no image on this platform; its place stays.
  m_icon.Create("", WS_CHILD | WS_VISIBLE, rc(7, 7, 27, 27), this, kIcon);
  const CAppInfo info = ReadAppInfo();
  struct Line {
    CStatic* control;
    int id;
    const std::string& first;
    const std::string& second;
  };
  // The table holds references into info, so info must outlive the loop.
  const Line lines[] = {{&m_line1, kLine1, info.company, info.copyright},
                        {&m_line2, kLine2, info.version, info.language},
                        {&m_line3, kLine3, info.description, info.company}};
  // Tops are 7, 20 and 33, so the last line ends at 43, above the note at 48.
  int top = 7;
  for (const Line& line : lines) {
    const std::string format = TemplateText(line.id);
    const std::string text = format.empty() ? format : FillFormat(format, line.first, line.second);
    line.control->Create(text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                         rc(34, top, 213, top + 10), this, static_cast<UINT>(line.id));
    top += 13;
  }
  m_note.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                rc(7, 48, 213, 94), this, kNote);
  m_note.SetWindowText(win::LoadStringText(kAbdNoteId).c_str());
  m_btnOk.Create("確定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 rc(163, 100, 213, 114), this, IDOK);
  return TRUE;
}

void CAboutDlg::OnShowWindow(BOOL bShow, UINT nStatus) {
  CDialog::OnShowWindow(bShow, nStatus);
  if (!m_note.GetSafeHwnd()) return;
  // No text stays selected: the caret goes to the end, in view.
  const int end = m_note.GetWindowTextLength();
  m_note.SetSel(end, end, FALSE);
}
