/*
 * Decides how a document path handed to the program is opened, and cuts a document in two when it
 * is too long to read aloud. ComposedDocumentReadAloud turns the options and switches into one
 * flag, DocumentAction weighs such a flag with the path and the text's size, and after an
 * OfferSplit answer SecondHalfPath and SplitDocumentFile can supply the halves. Nothing is
 * remembered between calls.
 */
#include "interp/documentopener.h"

#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/rtf.h"
#include "core/textfile.h"
#include "interp/documentfolders.h"

namespace vm {

std::filesystem::path PendingDocumentFile(std::string_view pendingPath,
                                          const std::filesystem::path& programFolder) {
  if (!pendingPath.empty() && pendingPath[0] == '/')
    return PathFromCp1251(pendingPath);
  return ProgramFolder::resolveUnder(programFolder, pendingPath);
}

std::string OpenedFileNameOf(std::string_view pendingPath) {
  std::size_t slash = pendingPath.find_last_of("\\/");
  std::string name(slash == std::string_view::npos ? pendingPath : pendingPath.substr(slash + 1));
  return name.substr(0, 99);
}

bool IsSourceTextPath(std::string_view p) {
  // The size test comes first because size() - 4 would wrap round on a shorter path.
  return p.size() >= 4 && Cp1251Upper(p.substr(p.size() - 4)) == ".TXT";
}

bool ComposedDocumentReadAloud(const DocumentOptions& o, const ReadingSwitches& s) {
  // While the month interpretation is shown, only its own switch counts; the other terms all
  // require it to be hidden.
  bool monthShown = s.monthInterpretationShown;
  const bool aReturn = IsReturnKind(s.displayedKind);
  const bool combined = s.displayedKind == ChartKind::CombinedWithEvent ||
                        s.displayedKind == ChartKind::CombinedPersons;
  return (o.radix.readAloud && s.displayedKind == ChartKind::Natal && !monthShown) ||
         (o.returns.readAloud && aReturn && !monthShown) ||
         (o.relocation.readAloud && s.displayedKind == ChartKind::Relocation && !monthShown) ||
         (o.election.readAloud && s.displayedKind == ChartKind::Election && !monthShown) ||
         (s.quesitedReads && s.displayedKind == ChartKind::SearchHorary && !monthShown) ||
         (s.monthInterpretationReads && monthShown) ||
         (s.synastryReads && combined && !monthShown);
}

OpenAction DocumentAction(std::string_view pendingPath, bool readAloud, bool legacyWindows,
                          std::optional<std::size_t> characters) {
  if (IsSourceTextPath(pendingPath)) return OpenAction::EditSourceText;
  if (!readAloud) return OpenAction::OpenWithDesktop;
  // A missing size matters only for reading aloud, since the desktop branch has already returned.
  if (!characters) return OpenAction::Unreadable;
  static const std::string kRadixFolder = Ru(kRadixDocumentFolder);
  bool radixFolder = false;
  for (std::string_view sep : {"\\", "/"}) {
    // The separator must follow the folder name, so a file merely named after the folder does not
    // count.
    if (std::string(pendingPath).find(kRadixFolder + std::string(sep)) != std::string::npos)
      radixFolder = true;
  }
  if (!legacyWindows && *characters > kReadAloudLimit && radixFolder) return OpenAction::OfferSplit;
  return OpenAction::ReadAloud;
}

bool SplitDocumentFile(const std::filesystem::path& source, const std::filesystem::path& firstHalf,
                       const std::filesystem::path& secondHalf) {
  auto bytes = ReadFileBytes(source);
  if (!bytes) return false;
  auto model = ReadRtf(*bytes);
  if (!model) return false;
  auto [first, second] = SplitRtfDocument(*model);
  // The first half stays on disk when writing the second fails.
  return WriteFileAtomic(firstHalf, WriteRtf(first)) && WriteFileAtomic(secondHalf, WriteRtf(second));
}

std::string SecondHalfPath(std::string_view firstHalfPath) {
  std::string p(firstHalfPath);
  static const std::string kFirst = " - 1 .rtf";
  // In " - 1 .rtf" the digit is sixth from the end; a path with another ending comes back
  // unchanged.
  if (p.size() >= kFirst.size() && p.compare(p.size() - kFirst.size(), kFirst.size(), kFirst) == 0)
    p[p.size() - 6] = '2';
  return p;
}

}  // namespace vm
