#include "win/FileDialog.h"

#include <QFileDialog>
#include <QStringList>
#include <QWidget>

#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Wnd.h"
#include "win/detail/WndImpl.h"

namespace {

// "CSV File (*.csv) |*.csv||" as the toolkit's name filters ("CSV File (*.csv)").
QString QtFilters(const std::string& filter) {
  QStringList names;
  size_t at = 0;
  while (at < filter.size()) {
    const size_t bar = filter.find('|', at);
    if (bar == std::string::npos || bar == at) break;
    std::string name = filter.substr(at, bar - at);
    const size_t next = filter.find('|', bar + 1);
    const std::string pattern =
        filter.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.find('(') == std::string::npos) name += " (" + pattern + ")";
    names << QString::fromStdString(name);
    if (next == std::string::npos) break;
    at = next + 1;
  }
  return names.join(";;");
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName,
                         DWORD dwFlags, LPCSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog),
      m_strDefExt(lpszDefExt ? lpszDefExt : ""),
      m_strFileName(lpszFileName ? lpszFileName : ""),
      m_dwFlags(dwFlags),
      m_strFilter(lpszFilter ? lpszFilter : ""),
      m_pParentWnd(pParentWnd) {}

std::string CFileDialog::GetFileExt() const {
  const size_t slash = m_strPath.find_last_of("/\\");
  const size_t dot = m_strPath.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return m_strPath.substr(dot + 1);
}

INT_PTR CFileDialog::DoModal() {
  m_strPath.clear();
  std::string start = m_strInitialDir;
  if (!m_strFileName.empty()) start += (start.empty() ? "" : "/") + m_strFileName;
  win::ModalRequest request;
  request.kind = win::ModalKind::Dialog;
  request.owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
  request.text = "CFileDialog";
  request.caption = m_strTitle;
  request.flags = m_dwFlags;
  std::string chosen = start;
  request.pPath = &chosen;
  int answer = IDCANCEL;
  if (win::AskModalHook(request, &answer)) {
    if (answer != IDOK || chosen.empty()) return IDCANCEL;
    m_strPath = chosen;
    return IDOK;
  }
  QWidget* owner = request.owner ? win::detail::WidgetOf(request.owner) : nullptr;
  if (owner) owner = owner->window();
  const QString title = QString::fromStdString(m_strTitle);
  const QString dir = QString::fromStdString(start);
  const QString filters = QtFilters(m_strFilter);
  QFileDialog::Options options;
  if (!(m_dwFlags & OFN_OVERWRITEPROMPT)) options |= QFileDialog::DontConfirmOverwrite;
  const QString path =
      m_bOpenFileDialog
          ? QFileDialog::getOpenFileName(owner, title, dir, filters, nullptr, options)
          : QFileDialog::getSaveFileName(owner, title, dir, filters, nullptr, options);
  if (path.isEmpty()) return IDCANCEL;
  m_strPath = path.toStdString();
  return IDOK;
}
