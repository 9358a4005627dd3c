#include "interp/helptopic.h"

#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"

namespace vm {

std::filesystem::path HelpTopicPath(std::string_view utf8Title) {
  return ProgramFolder::path("HELP\\" + SafePathComponent(Utf8ToCp1251(utf8Title)) + ".rtf");
}

QString HelpCaption(std::string_view utf8Title) {
  QString title = QString::fromUtf8(utf8Title.data(), qsizetype(utf8Title.size()));
  const qsizetype dash = title.indexOf(QStringLiteral(" - "));
  if (dash >= 0) title.remove(dash, 4);
  return title;
}

std::optional<HelpTopic> LoadHelpTopic(std::string_view utf8Title, const std::filesystem::path& workingCopy,
                                        QString* error) {
  const QString title = QString::fromUtf8(utf8Title.data(), qsizetype(utf8Title.size()));
  auto fail = [&](const QString& message) -> std::optional<HelpTopic> {
    if (error) *error = message;
    return std::nullopt;
  };
  const std::filesystem::path source = HelpTopicPath(utf8Title);
  const BytesRead bytes = ReadFileBytesTellingWhy(source);
  if (bytes.failure == ReadFailure::Missing)
    return fail(QStringLiteral("Раздел справки «%1» не найден: нет файла HELP\\%1.rtf в папке программы.")
                    .arg(title));
  if (!bytes)
    return fail(QStringLiteral("Раздел справки «%1» не открывается: файл HELP\\%1.rtf не удается прочитать.")
                    .arg(title));
  auto document = ReadRtf(bytes.bytes);
  if (!document)
    return fail(QStringLiteral("Раздел справки «%1» не читается: файл HELP\\%1.rtf повреждён.").arg(title));
  // The working copy of the shown topic (none without a scratch folder); a failed copy does not keep the topic from showing.
  if (!workingCopy.empty()) (void)WriteFileAtomic(workingCopy, bytes.bytes);
  // A heading that repeats the file name shows it as the caption, without its suffix.
  if (!document->paragraphs.empty() && document->paragraphs.front().runs.size() == 1) {
    RtfRun& heading = document->paragraphs.front().runs.front();
    if (heading.text == Utf8ToCp1251(utf8Title)) heading.text = FromQString(HelpCaption(utf8Title));
  }
  return HelpTopic{std::move(*document), source};
}

}  // namespace vm
