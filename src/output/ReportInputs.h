#pragma once
// Where the report's letterhead ("Letterhead.txt") and logo
// ("ReportLogo.gif") come from: the user's own file in the settings folder
// first, then the shared data file (the user's copy before the shipped
// sample). Names match without regard to letter case, so "LetterHead.txt"
// finds "Letterhead.txt". And the date line's long date.

#include "persist/DataOverlay.h"

#include <string>

namespace pelkaron {

class TStdReport;

inline constexpr const char* kLetterheadFile = "Letterhead.txt";
inline constexpr const char* kReportLogoFile = "ReportLogo.gif";

/// The path of a file named name (letter case ignored) in folder, or "".
std::string FindFileNoCase(const std::string& folder, const std::string& name);

/// The settings folder's file, else the shared file (user copy, then
/// shipped), else "".
std::string FindReportInput(const std::string& settingsFolder, const TDataOverlay& shared, const std::string& name);

/// Puts the letterhead lines and the logo found that way into report.
void LoadLetterhead(TStdReport& report, const std::string& settingsFolder, const TDataOverlay& shared);

/// "13 December 2026".
std::string LongDate(int year, int month, int day);
/// Today's date in that form (local time).
std::string TodayLongDate();

} // namespace pelkaron
