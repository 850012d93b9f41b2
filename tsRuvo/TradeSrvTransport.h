#pragma once
// The HTTP transport of the connector: posts one prepared page of a command and hands back the
// answer text, or fails the post with code 8200 and a text of the library's table (4000 to 4008).
//
// A post opens its own session, asks for gzip answers, encrypts the body with M1 when the
// Encrypt switch, the request and the method name "M1" all allow it, posts it as a form, unpacks
// a gzip answer (QoPack2), decrypts an M1 answer and logs the time it took with the form text
// masked. No thread, no connection kept, no retry.
//
// The post time-out bounds the whole post, connection and answer together. An answer is held
// only up to the answer limit (MaxAnswerSize), packed and unpacked: a longer one fails the post,
// and a packed answer is measured before it is unpacked, so a small answer that unpacks to
// gigabytes is refused without being unpacked.
//
// Post status (the transport's reason code): 0 success, 1 sending failed (no HTTP status, the
// answer broke off or passed the limit on the wire: text 4001), 2 HTTP status other than 200,
// 3 the body could not be built (encryption), 4 the answer could not be unpacked, 5 the answer
// could not be decrypted, 6 the answer (socket bytes or unpacked text) passed the limit (text
// 4003, the unexpected data format).

#include <string>
#include <vector>

#include "tsRuvo/TradeSrvConfig.h"
#include "win/Types.h"

class CTradeSrvHttpSession;
class CTradeSrvPost;
class CTradeSrvSocketRequest;

class CTradeSrvTransport {
 public:
  enum PostStatus {
    kPostOk = 0,
    kPostSendFailed = 1,
    kPostHttpStatus = 2,
    kPostBodyFailed = 3,
    kPostUnpackFailed = 4,
    kPostDecryptFailed = 5,
    kPostTooLarge = 6,
  };
  static constexpr int kTransportError = 8200;

  // encryptMethod empty means "M1". phrases: the M1 phrase table of the configuration.
  CTradeSrvTransport(int encrypt, int socketEncrypt, const std::string& encryptMethod,
                     std::vector<std::string> phrases);
  virtual ~CTradeSrvTransport();

  // Posts the page of the post; fills its answer text and duration, or its error code and text.
  // 1 on success, 0 on failure (0 without error code when no session could be opened).
  BOOL Send(CTradeSrvPost& post);
  // The body of Send: one post over the session. status gets the post status.
  BOOL Post(CTradeSrvHttpSession& session, const std::string& url, const std::string& params,
            std::string& answer, int& status, int encrypt, int timeoutSeconds);
  // The body of a post (socket 0: Encrypt switch) or of a socket request (socket 1:
  // SocketEncrypt switch): the form text as it is, or its M1 encryption with "&Enc=<method>"
  // appended, together with the two encryption headers (name and value alternating).
  BOOL BuildBody(const std::string& params, int encrypt, int socket,
                 std::vector<std::string>& headers, std::string& body);
  // Body and headers of a socket request (encryption headers, then "Accept-Encoding: gzip").
  // On failure scratch gets 8200 with text 4005.
  BOOL BuildSocketBody(CTradeSrvSocketRequest& request, int encrypt, CTradeSrvPost& scratch);
  // Unpacks and decrypts the post's answer bytes by the answer headers into its answer text.
  // On failure the post gets 8200 with text 4006 or 4007, or 4003 past the answer limit.
  BOOL DecodeSocketAnswer(CTradeSrvPost& post, const std::vector<std::string>& answerHeaders);
  // Proxy server list and bypass list of every later post; the other two are only kept.
  void SetProxy(const std::string& proxy, const std::string& bypass, const std::string& user,
                const std::string& password);

  // The error text of a post status (string 4000 with the HTTP status, 4001 with the system
  // error code, 4005, 4006, 4007, or 4008 for any other).
  static std::string GetErrorText(int status, int httpStatus, DWORD systemError);

  const std::string& GetEncryptMethod() const { return m_encryptMethod; }
  // The answer limit in bytes (packed and unpacked); a value below 1 keeps the one set.
  void SetMaxAnswerSize(int bytes);
  int GetMaxAnswerSize() const { return m_maxAnswerSize; }

 private:
  // Unpacks (Content-Encoding names gzip) and decodes (X-ZW-EncMethod is "M1") answer bytes.
  int DecodeAnswer(const std::string& bytes, const std::vector<std::string>& headers,
                   std::string& answer);

  std::string m_proxy;
  std::string m_proxyBypass;
  std::string m_proxyUser;
  std::string m_proxyPassword;
  int m_acceptGzip = 1;
  int m_encrypt = 1;
  int m_socketEncrypt = 0;
  std::string m_encryptMethod;
  std::vector<std::string> m_phrases;
  int m_maxAnswerSize = kTradeSrvDefaultMaxAnswerSize;
};
