// The broker's cryptography against known answers and against the connector's own, written
// separately: both must agree on every text they share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BrokerCipher.h"
#include "BrokerSecrets.h"
#include "BrokerTestSupport.h"
#include "tsRuvo/TradeSrvCrypto.h"
#include "win/Codec.h"

// The expected token is the first 16 characters of that 28-character digest, so MakeToken must
// hash its three arguments joined with nothing between them and then cut the Base64 text.
TEST(BrokerCipherTest, AgreesWithKnownAnswersAndTheConnector) {
  // SHA-1 of "abc" is qZk+NkcGgWq6PiVxeFDCbJzQ2J0= (FIPS 180 test vector).
  EXPECT_EQ(tsbroker::MakeToken("a", "b", "c"), "qZk+NkcGgWq6PiVx");
  CTradeSrvCrypto& crypto = GetTradeSrvCrypto();
  ASSERT_EQ(crypto.AcquireContext(), 0u);
  const tsbroker::CBrokerSecrets secrets = brokertest::ShippedSecrets();
  // Key derivation is compared before encryption, so a failure shows which of the two steps
  // differs. Comparing the Base64 texts directly works only while both sides give the same output
  // for the same key text and plain text.
  for (const std::string& text : {secrets.passwordKey, std::string("20261215-7-x"),
                                 std::string("a")}) {
    std::string keyText;
    ASSERT_TRUE(crypto.DeriveKeyText(text, keyText));
    EXPECT_EQ(tsbroker::DeriveKeyText(text), keyText) << text;
    std::string b64;
    ASSERT_TRUE(crypto.EncryptToBase64(text, "p0=1&p1=2330", b64));
    EXPECT_EQ(tsbroker::EncryptTextToBase64(text, "p0=1&p1=2330"), b64);
  }
  std::string password;
  ASSERT_TRUE(tsbroker::DecryptPassword(
      brokertest::ConnectorPassword("s3cret pw", secrets.passwordKey), secrets.passwordKey,
      &password));
  EXPECT_EQ(password, "s3cret pw");
  // A wrong key, text that is not Base64 and an empty text must each be reported as a failure, not
  // handed back as a password.
  EXPECT_FALSE(tsbroker::DecryptPassword(brokertest::ConnectorPassword("x", "another key"),
                                         secrets.passwordKey, &password));
  EXPECT_FALSE(tsbroker::DecryptPassword("not base64!", secrets.passwordKey, &password));
  EXPECT_FALSE(tsbroker::DecryptPassword("", secrets.passwordKey, &password));
}

// A Chinese phrase line and password key: the broker keys them as their Big5 bytes, as the
// connector does, so an encrypted body and a password still get through.
TEST(BrokerCipherTest, AChinesePhraseLineAndPasswordKeyAgreeWithTheConnector) {
  ASSERT_EQ(GetTradeSrvCrypto().AcquireContext(), 0u);
  tsbroker::CBrokerSecrets secrets = brokertest::ShippedSecrets();
  secrets.phrases[7] = "證券商的第七行密語";
  secrets.passwordKey = "交易密鑰測試";
  // BuildEncryptionKey takes a vector. The copy must come after the phrase is replaced, or the two
  // sides would be keyed from different phrases.
  const std::vector<std::string> phrases(secrets.phrases.begin(), secrets.phrases.end());
  std::string keyText;
  ASSERT_TRUE(BuildEncryptionKey(phrases, 20261215, 7, keyText));
  EXPECT_EQ(tsbroker::BodyKeyText(20261215, 7, secrets.phrases), keyText);
  std::string password;
  ASSERT_TRUE(
      tsbroker::DecryptPassword(brokertest::ConnectorPassword("密碼Pw1", secrets.passwordKey),
                                secrets.passwordKey, &password));
  // The decrypted password is Big5, not UTF-8: two bytes for each Chinese character and one for
  // each of "Pw1", 7 bytes in all instead of 9.
  EXPECT_EQ(password, win::Utf8ToBig5("密碼Pw1"));
}

TEST(BrokerCipherTest, Base64RoundTripsAndRefusesBadText) {
  // Lengths 0 to 3 cover each padding case: nothing, two "=", one "=" and none. The last value
  // needs its explicit length, since it begins with a zero byte and would otherwise be an empty
  // string.
  for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"),
                                  std::string("abc"), std::string("\0\xff\x10", 3)}) {
    std::string back;
    ASSERT_TRUE(tsbroker::Base64Decode(tsbroker::Base64Encode(bytes), &back));
    EXPECT_EQ(back, bytes);
  }
  std::string out;
  // Three characters are not a whole group of four; "ab$=" has the right length but a character
  // outside the alphabet.
  EXPECT_FALSE(tsbroker::Base64Decode("abc", &out));
  EXPECT_FALSE(tsbroker::Base64Decode("ab$=", &out));
}

TEST(BrokerCipherTest, SecretsComeFromTheConnectorConfiguration) {
  const tsbroker::CBrokerSecrets shipped = brokertest::ShippedSecrets();
  EXPECT_EQ(shipped.tokenText.size(), 14u);
  EXPECT_EQ(shipped.passwordKey.size(), 36u);
  tsbroker::CBrokerSecrets secrets;
  std::string error;
  // Well-formed XML with only the token text and the password key is still refused, and the caller
  // gets a reason in error.
  EXPECT_FALSE(tsbroker::ParseBrokerSecrets("<TSInitData><TokenText>t</TokenText>"
                                            "<PasswordKey>k</PasswordKey></TSInitData>",
                                            &secrets, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(tsbroker::ParseBrokerSecrets("<Other/>", &secrets, &error));
  EXPECT_FALSE(tsbroker::ParseBrokerSecrets("not xml", &secrets, &error));
}
