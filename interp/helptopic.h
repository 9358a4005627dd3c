#pragma once
// Help topics: one rich-text file per topic in the folder HELP, named by its Russian title
// with ".rtf". Opening a topic copies it to a working copy h.rtf in the viewer's scratch
// folder (in the temporary folder, never the program folder) and reads it into the
// rich-text model.
#include "core/rtf.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <string_view>

namespace vm {

// HELP\<title>.rtf under the program folder; the title (UTF-8) is made safe as one name.
std::filesystem::path HelpTopicPath(std::string_view utf8Title);
// The viewer's caption: the title without its first " - " and the character after it
// ("Порядок работы - H" is shown as "Порядок работы").
QString HelpCaption(std::string_view utf8Title);

struct HelpTopic {
  RtfDocument document;
  std::filesystem::path source;  // the file in HELP
};
// The topic, copied to the working copy first; nothing when it is missing or unreadable, with
// a message that names the topic. A first line that repeats the title is shown as the caption.
[[nodiscard]] std::optional<HelpTopic> LoadHelpTopic(std::string_view utf8Title, const std::filesystem::path& workingCopy,
                                                     QString* error);

}  // namespace vm
