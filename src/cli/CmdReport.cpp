// pelkaron-cli report: the printed report of a range's models (as the main
// window prints it) as a PDF file, an HTML page or plain text, from the
// results stored in the range file, in the user's display units.

#include "base/FileUtil.h"
#include "base/Messages.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "equipment/CoilMakers.h"
#include "output/PdfCanvas.h"
#include "output/ReportInputs.h"
#include "output/ResultReport.h"
#include "persist/StandardFolders.h"
#include "simulation/UnitEquipment.h"
#include "units/UnitSettings.h"

#include <filesystem>
#include <iostream>

namespace pelkaron::cli {

namespace {

namespace fs = std::filesystem;

} // namespace

// Builds the report of one range file from results already stored in it, without solving anything.
// It writes exactly one of a PDF file, an HTML file or text on out, and --model limits the report
// to that one model.
int CmdReport(Args& args, std::ostream& out, std::ostream& err)
{
    const auto model = args.option("model");
    const auto pdf = args.option("pdf");
    const auto html = args.option("html");
    const bool text = args.flag("text");
    const std::string data = DataFolder(args);
    const std::string range = args.positionals(1, 1)[0];
    // Each choice counts as 0 or 1, so giving none of them and giving two or more are both usage
    // errors.
    if (int(pdf.has_value()) + int(html.has_value()) + int(text) != 1)
        throw EUsageError("choose one of --pdf FILE, --html FILE and --text");

    std::error_code ec;
    if (!fs::is_regular_file(range, ec)) {
        err << "pelkaron-cli report: no range file " << range << "\n";
        return 1;
    }
    const TFolderInputs inputs = TStandardFolders::SystemInputs();
    TUnitSettings units;
    TReportOptions options;
    std::string settingsFolder;
    // An exception here can come after some settings are already loaded: for example, if
    // options.Load throws, the units are loaded but settingsFolder stays empty.
    try {
        const TSettingsStore store = TStandardFolders::FindUserStore(inputs);
        units.LoadUnitSettings(store);
        options.Load(store);
        settingsFolder = fs::path(store.FileName()).parent_path().string();
    } catch (const std::exception&) {
        // No settings: internal units, no optional tables, no own letterhead.
    }

    // Data-folder messages go to err as they arise, while the report's own problems are held in
    // problems and printed only when reading fails.
    StreamMessages messages(err);
    TCoilMakers makers(data + "/" + std::string(TCoilMakers::kFileName), messages);
    TUnitEquipment equipment(data, makers, messages);
    std::vector<std::string> names;
    if (model)
        names.push_back(*model);
    RecordingMessages problems;
    std::optional<TResultReport> report = ReadResultReport(range, equipment, units, options, names, problems);
    if (!report) {
        for (const std::string& m : problems.messages)
            err << "pelkaron-cli report: " << m << "\n";
        return 1;
    }
    if (report->models.empty()) {
        err << "pelkaron-cli report: the range file " << range << " holds no models\n";
        return 1;
    }
    report->footer = std::string("Pelkaron ") + PELKARON_VERSION;
    // A model without results is only warned about; the report is still written and the exit code
    // stays 0.
    for (const TReportModel& m : report->models)
        if (!m.hasResults)
            err << "pelkaron-cli report: the model \"" << m.name << "\" has no results (solve the range first)\n";

    try {
        if (text) {
            out << ResultReportText(*report);
        } else if (html) {
            WriteFileAtomic(*html, ResultReportHtml(*report));
        } else {
            TStdReport pages;
            InitResultReport(pages, *report);
            // The letterhead is looked up in the settings folder and in an overlay of the data
            // folder over the user's shared data. It is loaded after InitResultReport and before
            // Compose lays out the pages.
            LoadLetterhead(pages, settingsFolder, TDataOverlay(data, TStandardFolders::FindUserSharedData(inputs)));
            pages.dateText = TodayLongDate();
            TPdfCanvas canvas;
            pages.Compose(canvas);
            // The document title is the report title, a dash and the range name.
            canvas.Save(*pdf, std::string(TResultReport::kTitle) + " - " + report->rangeName);
        }
    } catch (const EFileWriteError& e) {
        // Only write failures become exit 1; any other exception from composing or saving goes on
        // to the caller.
        err << "pelkaron-cli report: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace pelkaron::cli
