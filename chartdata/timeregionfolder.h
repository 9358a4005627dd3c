#pragma once
// What the time-region window does to the folder TR as a whole: the list of regions and
// of a country's regions, deleting period lines, emptying and deleting regions, restoring
// them from the backup copies in Reserve\TR, stamping headers, and the signature's
// characters. Region names are Windows-1251; every rewrite goes through the atomic writer.
#include "core/textfile.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// The folder of the region files, or of their backup copies.
enum class RegionFolder { Working,
                          Backup };
std::filesystem::path RegionFolderPath(RegionFolder folder);
// The file of a region in that folder; the name stays one component of the folder.
std::filesystem::path RegionFilePath(std::string_view region, RegionFolder folder = RegionFolder::Working);

// The names of the files "*.tr" of the folder without the extension, in the one name order.
std::vector<std::string> ListRegions(RegionFolder folder = RegionFolder::Working);
// The regions whose names begin with the same two characters (the country).
std::vector<std::string> CountryRegions(const std::vector<std::string>& regions,
                                        std::string_view region);

// A region file rewritten with a new header and without the period lines whose start
// (columns 1-14) is one of the keys. False when it cannot be written (the old file stays).
bool DeletePeriodLines(const std::filesystem::path& file, const std::set<std::string>& keys,
                       std::string_view header);
// The file becomes empty: no header, no period.
bool EmptyRegionFile(const std::filesystem::path& file);
bool DeleteRegionFile(const std::filesystem::path& file);
// The header replaced, the period lines kept (an empty file gets the header alone).
bool StampRegionFile(const std::filesystem::path& file, std::string_view header);

// The restore scopes of the window.
enum class RegionScope { Region,
                         Country,
                         AllCountries };
struct RestoreResult {
  int copied = 0;
  bool failed = false;  // a copy could not be written; what was copied before stays
  std::vector<std::string> damaged;  // regions whose copy is cut or does not read: left as they are
};
bool BackupExists(std::string_view region);
// Copies the backup copies of the scope over their namesakes in TR; regions without a
// backup copy, or with one that is not whole, stay as they are.
RestoreResult RestoreRegions(RegionScope scope, std::string_view region);
// Line 1 of Reserve\Current: the date of the backup, as text.
std::string BackupDate();

// The signature admits the characters 32 to 59 and 61 to 126, at most 500 of them.
inline constexpr size_t kMaxSignatureLength = 500;
bool SignatureCharacterAllowed(unsigned char c);
// The text without its last character that is not allowed, and where that one stood.
struct SignatureCheck {
  std::string text;
  bool refused = false;
  size_t caret = 0;
};
SignatureCheck CheckSignatureText(std::string_view text);

// The stamp of the signature panel, "DD.MM.YYYY • hh:mm:ss GMT" (the bullet is 0x95), of a
// UTC moment, and the TimeKey read back from such a text.
std::string StampText(int day, int month, int year, int hour, int minute, int second);
std::string CurrentStampText();
std::string StampTimeKey(std::string_view stamp);

// The modification date of a region's file in TR, "DD.MM.YYYY", or "" when it is missing.
std::string RegionFileDate(std::string_view region);

}  // namespace vm
