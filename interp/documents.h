#pragma once
// The interpretation documents: the composers of the radix, return and election documents,
// the relocation document and the lost-object document, their header and footer, the
// paths under the archive folders, and the saving as RTF.
#include "core/utf8text.h"
#include "interp/documentchart.h"
#include "interp/documentoptions.h"
#include "interp/interpretationdocument.h"
#include "interp/interpretationtexts.h"
#include "interp/radixrules.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vm {

// Parts of a document that other subsystems write. The shell implements it and hands it to
// the composer; every method is pure, so an implementation that leaves one out does not
// compile.
class DocumentHooks {
 public:
  virtual ~DocumentHooks() = default;
  // The judgement of the lost-object question asked, written below the document's header.
  virtual void lostObjectJudgement(InterpretationDocument& doc) = 0;
};

struct ComposedDocument {
  InterpretationDocument document;
  std::string path;                       // relative to the program folder, Windows-1251, '\' ("Радикс\Иван .rtf")
  std::string folderCaption;              // "Радикс" ...
  std::string menuPath;                   // " Радикс – Архивные файлы – Интерпретация радикса"
  std::vector<RuleLineFault> ruleFaults;  // lines of the rule file that could not be read
};

// The radix ('R'), return ('S', 'U') or election ('I') document of the chart.
ComposedDocument ComposeChartDocument(const DocumentChart& chart, const InterpretationTexts& texts,
                                      const DocumentOptions& options);
ComposedDocument ComposeRelocationDocument(const DocumentChart& chart,
                                           const InterpretationTexts& texts,
                                           const RelocationDocumentOptions& options);
ComposedDocument ComposeLostObjectDocument(const DocumentChart& chart, DocumentHooks& hooks);

// The header lines of a document (name, spacer, date, time and place).
enum class HeaderLead {
  None,        // radix, returns, elections
  Relocation,  // "релокация" above the data line
  Horary,      // "хорар" above the data line
};
void AppendDocumentHeader(InterpretationDocument& doc, const DocumentChartData& data,
                          HeaderLead lead, bool nameInElevenPoints);
void AppendDocumentFooter(InterpretationDocument& doc, const std::string& folderCaption,
                          const std::string& menuPath);

// Saving. An existing file is replaced only when the caller's question allows it.
enum class ExistingDocument {
  Replace,   // write over it
  KeepBoth,  // save the new one under the next free name ("Иван (2) .rtf")
  Cancel,    // save nothing
};
struct SaveOutcome {
  bool saved = false;
  bool cancelled = false;
  std::string path;         // relative path actually written (Windows-1251)
  Utf8Text failureText;     // Russian: the real cause of a failure
};
SaveOutcome SaveComposedDocument(
    const ComposedDocument& composed, const std::filesystem::path& programFolder,
    const std::function<ExistingDocument(const std::string& shownPath)>& askWhenExists);  // the path with '/'

// The word a failure message uses: "синастрию" for the synastry folder, else "интерпретацию".
Utf8Text FailureWordOfFolder(const std::string& folderCaption);

}  // namespace vm
