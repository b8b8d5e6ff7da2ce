// Finding the letterhead and logo; the long date.

#include "output/ReportInputs.h"

#include "base/Format.h"
#include "output/StdReport.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

namespace pelkaron {

namespace {

std::string Lower(std::string s)
{
    // Each char goes through unsigned char so that std::tolower never gets a negative value for
    // bytes above 127. Only single bytes are lowered, so multi-byte characters must match byte for
    // byte.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

} // namespace

std::string FindFileNoCase(const std::string& folder, const std::string& name)
{
    namespace fs = std::filesystem;
    if (folder.empty())
        return {};
    // With the error_code overloads, a missing or unreadable folder gives "" instead of an
    // exception.
    std::error_code ec;
    const fs::path exact = fs::path(folder) / name;
    // The name as given is tried first, so a correctly cased name is found without scanning the
    // folder.
    if (fs::is_regular_file(exact, ec))
        return exact.string();
    const std::string wanted = Lower(name);
    // Scanning stops at the first iteration error. When several files differ only in case, the
    // directory order decides which one is returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (Lower(it->path().filename().string()) == wanted && it->is_regular_file(ec))
            return it->path().string();
    return {};
}

std::string FindReportInput(const std::string& settingsFolder, const TDataOverlay& shared, const std::string& name)
{
    // Precedence: the user's file in the settings folder, then the shared user copy, then the
    // shipped sample. A folder that is "" is skipped because FindFileNoCase returns "" for it.
    if (std::string own = FindFileNoCase(settingsFolder, name); !own.empty())
        return own;
    if (std::string copy = FindFileNoCase(shared.UserFolder(), name); !copy.empty())
        return copy;
    return FindFileNoCase(shared.ShippedFolder(), name);
}

void LoadLetterhead(TStdReport& report, const std::string& settingsFolder, const TDataOverlay& shared)
{
    report.letterhead.lines = ReadLetterheadLines(FindReportInput(settingsFolder, shared, kLetterheadFile));
    // The logo path stays "" when no folder has the file.
    report.letterhead.logoFile = FindReportInput(settingsFolder, shared, kReportLogoFile);
}

std::string LongDate(int year, int month, int day)
{
    static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    // The clamp keeps the array index in range: month 0 gives "January" and 13 gives "December".
    // Day and year are printed unchecked, so (2026, 12, 13) gives "13 December 2026".
    return IntToStr(day) + " " + kMonths[std::clamp(month, 1, 12) - 1] + " " + IntToStr(year);
}

std::string TodayLongDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills a caller-owned tm. tm_year counts from 1900 and tm_mon from 0, hence the
    // corrections below.
    localtime_r(&now, &local);
    return LongDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

} // namespace pelkaron
