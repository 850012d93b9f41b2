#include "tsRuvo/TradeSrvResult.h"

#include <cstdlib>
#include <new>

#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/TradeSrvText.h"
#include "win/Codec.h"

namespace {

void AppendFields(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    out += " F";
    out += std::to_string(i);
    out += "='";
    out += XmlEscape(fields[i]);
    out += "' ";
  }
}

}  // namespace

void CTradeSrvResult::AttachResultRecord(CTradeSrvResultRecord* record) { m_pRecord = record; }

void CTradeSrvResult::SetError(int code, int clientError) {
  m_nCode = code;
  m_nClientError = clientError;
  if (m_pRecord) {
    m_pRecord->m_strCode = std::to_string(code);
    m_pRecord->m_strClientError = std::to_string(clientError);
  }
}

void CTradeSrvResult::SetErrCode(int code) { SetErrCodeText(std::to_string(code)); }

void CTradeSrvResult::SetErrCodeText(const std::string& text) {
  m_strErrCode = XmlEscape(text);
  if (m_pRecord) m_pRecord->m_strErrCode = m_strErrCode;
}

void CTradeSrvResult::SetDesc(const std::string& text) {
  m_strDesc = XmlEscape(text);
  if (m_pRecord) m_pRecord->m_strDesc = m_strDesc;
}

void CTradeSrvResult::SetServerTime(const std::string& text) {
  m_strServerTime = text;
  if (m_pRecord) m_pRecord->m_strServerTime = text;
}

void CTradeSrvResult::SetTexts(const std::string& a, const std::string& b) {
  m_strText1 = a;
  m_strText2 = b;
  if (m_pRecord) {
    m_pRecord->m_strText1 = a;
    m_pRecord->m_strText2 = b;
  }
}

void CTradeSrvResult::SetSummaryFields(const Fields& fields) { m_summary = fields; }

void CTradeSrvResult::AddRecord(const Fields& fields) { m_records.push_back(Record{fields, {}}); }

void CTradeSrvResult::AddDetail(const Fields& fields) {
  if (!m_records.empty()) m_records.back().details.push_back(fields);
}

int CTradeSrvResult::AddOrderBlock(const std::string& id, const std::string& market) {
  try {
    m_blocks.push_back(OrderBlock{id, market, {}});
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

std::vector<CTradeSrvResult::Fields>* CTradeSrvResult::GetLastOrderBlockRecords() {
  return m_blocks.empty() ? nullptr : &m_blocks.back().records;
}

int CTradeSrvResult::AddGroup() {
  if (!m_pRecord) return 0;
  try {
    m_pRecord->m_groups.push_back(nullptr);
    m_pRecord->m_groups.back() = new CTradeSrvRecordGroup;
  } catch (const std::bad_alloc&) {
    if (!m_pRecord->m_groups.empty() && !m_pRecord->m_groups.back()) m_pRecord->m_groups.pop_back();
    return 0;
  }
  return 1;
}

CTradeSrvRecordGroup* CTradeSrvResult::GetGroup(int index) const {
  if (!m_pRecord || m_pRecord->m_groups.empty()) return nullptr;
  if (index < 0 || index >= static_cast<int>(m_pRecord->m_groups.size()))
    return m_pRecord->m_groups.back();
  return m_pRecord->m_groups[index];
}

void CTradeSrvResult::SetRequest(int code, const Fields& params) {
  SetError(code, 0);
  m_requestParams = params;
}

void CTradeSrvResult::Reset() {
  SetError(0, 0);
  SetErrCodeText("");
  SetDesc("");
  SetServerTime("");
  m_summary.clear();
  m_records.clear();
  m_blocks.clear();
}

int CTradeSrvResult::GetStatus() const {
  if (m_nCode == 0) return 1;
  if (m_nCode == 100) return 2;
  return 0;
}

void CTradeSrvResult::WriteData(std::string& out) const {
  out += "\t<Data>\r\n";
  // The server time, the block ids and markets and the request parameters come from answers:
  // escaped as they are written, so no answer can break the text's markup.
  out += "\t\t<ServerTime>" + XmlEscape(m_strServerTime) + "</ServerTime>\r\n";
  out += m_strRawInfo;
  if (!m_strRawSummary.empty()) {
    out += m_strRawSummary;
  } else if (!m_summary.empty()) {
    out += "\t\t<Summary  ";
    AppendFields(out, m_summary);
    out += " />\r\n";
  }
  if (!m_strRawRecords.empty()) {
    out += m_strRawRecords;
  } else if (!m_records.empty()) {
    out += "\t\t<Records>\r\n";
    for (const Record& record : m_records) {
      out += "\t\t\t<Record  ";
      AppendFields(out, record.fields);
      if (record.details.empty()) {
        out += " />\r\n";
        continue;
      }
      out += " >\r\n";
      for (const Fields& detail : record.details) {
        out += "\t\t\t\t<Detail ";
        AppendFields(out, detail);
        out += " />\r\n";
      }
      out += "\t\t\t</Record>\r\n";
    }
    out += "\t\t</Records>\r\n";
  }
  if (!m_blocks.empty()) {
    out += "<OrderBlocks>\r\n";
    for (const OrderBlock& block : m_blocks) {
      if (block.records.empty()) continue;
      out +=
          "<OrderBlock id='" + XmlEscape(block.id) + "' mk='" + XmlEscape(block.market) + "'>\r\n";
      for (const Fields& record : block.records) {
        out += "<Record ";
        AppendFields(out, record);
        out += " />\r\n";
      }
      out += "</OrderBlock>\r\n";
    }
    out += "</OrderBlocks>\r\n";
  }
  out += "\t</Data>\r\n";
}

void CTradeSrvResult::WriteRequest(std::string& out) const {
  // A request block names at least a command and a subcommand; missing ones read as 0.
  const int cmd = m_requestParams.size() > 0 ? std::atoi(m_requestParams[0].c_str()) : 0;
  const int subCmd = m_requestParams.size() > 1 ? std::atoi(m_requestParams[1].c_str()) : 0;
  const std::size_t count = m_requestParams.size() > 2 ? m_requestParams.size() - 2 : 0;
  out += "<Request Cmd='" + std::to_string(cmd) + "' SubCmd= '" + std::to_string(subCmd) + "'>\r\n";
  out += "\t<ParametersArray Count='1'>\r\n";
  out += "\t\t<Parameters Count='" + std::to_string(count) + "'>\r\n";
  for (std::size_t i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    out += "\t\t\t<P" + n + ">" + XmlEscape(m_requestParams[i + 2]) + "</P" + n + ">\r\n";
  }
  out += "\t\t</Parameters>\r\n";
  out += "\t</ParametersArray>\r\n";
  out += "</Request>\r\n";
}

std::string CTradeSrvResult::WriteXmlText() const {
  std::string out;
  if (m_nCode == 100) {
    WriteRequest(out);
    return out;
  }
  out += "<?xml version='1.0' encoding='big5' ?>\r\n<Result Code='" + std::to_string(m_nCode) +
         "'>\r\n";
  if (m_nCode != 0) {
    out += "\t<Error>\r\n";
    out += "\t\t<ErrCode>" + m_strErrCode + "</ErrCode>\r\n";
    out += "\t\t<Desc>" + m_strDesc + "</Desc>\r\n";
    out += "\t\t<ClientError>" + std::to_string(m_nClientError) + "</ClientError>\r\n";
    out += "\t</Error>\r\n";
  }
  WriteData(out);
  out += "</Result>";
  return out;
}

void CTradeSrvResult::WriteXml(std::string& out) const { out = win::Utf8ToBig5(WriteXmlText()); }
