/*
 * Words a failed read as one Russian sentence, naming the file without its folder.
 */
#include "interp/filereadmessage.h"

namespace vm {

QString FileReadFailureText(const std::filesystem::path& file, ReadFailure failure) {
  return QStringLiteral("Файл «%1» %2.")
      .arg(QString::fromStdString(file.filename().string()), ReadFailureWords(failure).toQString());
}

}  // namespace vm
