#pragma once
// Messages that quote a file's text: what a file holds is Windows-1251, what the user is told
// is UTF-8, so each message must be whole UTF-8 and show the quoted text in its letters.
#include "core/utf8text.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vm {

struct QuotedMessageCase {
  const char* what;
  std::function<Utf8Text()> message;
  Utf8Text quoted;  // the file's text as the user reads it
};

inline bool IsWholeUtf8(const std::string& bytes) {
  const QString text = QString::fromUtf8(bytes);
  return text.toUtf8().toStdString() == bytes && !text.contains(QChar::ReplacementCharacter);
}

inline void ExpectQuotedInTheUsersEncoding(const std::vector<QuotedMessageCase>& cases) {
  for (const QuotedMessageCase& c : cases) {
    const Utf8Text message = c.message();
    EXPECT_TRUE(IsWholeUtf8(message.utf8())) << c.what;
    EXPECT_NE(message.utf8().find(c.quoted.utf8()), std::string::npos) << c.what << ": " << message;
    EXPECT_TRUE(message.toQString().contains(c.quoted.toQString())) << c.what;
  }
}

}  // namespace vm
