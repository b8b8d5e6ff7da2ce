#pragma once
// The psychrometric chart file (".psy"): a text file that describes air
// processes for the chart window. The coil windows and the moist-air dialogs
// write it ("Plot process on ..."), the psychrometric chart window reads it.
//
// One item per line, CR LF line ends, UTF-8:
//
//   'Vintaloq 1.0 data file'
//   'project name'
//   'project number'
//   2                                   number of description lines
//   'first description line'
//   'second description line'
//   'author'
//   'company'
//   '05 03 2024'                        project date, dd mm yyyy
//   101.325                             barometric pressure, kPa
//   5.00, 35.00, 0.00100, 0.02000       chart limits: dry bulb min, max (°C), humidity ratio min, max (kg/kg)
//   'Node1', 'On', 32.000, 21.000, ''   node: name, caption, dry bulb, wet bulb (°C), comment
//   'Node2', 'Off', 44.000, 24.600, ''
//   'Process1', 'Coil', 'Node1', 'Node2', 1.2345, ''
//                                       process: name, caption, from node, to node, air mass flow (kg/s), comment
//
// A text stands between single quotes; a quote inside it is doubled ('It''s')
// and a control character (a line break, a tab) is written outside the quotes
// as # and its decimal code ('one'#13#10'two'), so every text, whatever it
// holds, reads back as it was written and stays on its line.

#include "base/Messages.h"
#include "persist/ProjectProperties.h"
#include "thermo/AirState.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

/// One air state of a chart file: a node with a name ("Node1"), a caption
/// ("On") and its dry bulb and wet bulb.
struct TPsyNode {
    std::string Name;
    std::string Caption;
    double db = 0.0; ///< dry bulb, °C
    double wb = 0.0; ///< wet bulb, °C
    std::string Comment;

    bool operator==(const TPsyNode&) const = default;
};

/// One air process of a chart file: from one node to another, with the air
/// mass flow through it.
struct TPsyProcess {
    std::string Name;
    std::string Caption;
    std::string From; ///< name of the entering node
    std::string To;   ///< name of the leaving node
    double airMassFlow_kg_s = 0.0;
    std::string Comment;

    bool operator==(const TPsyProcess&) const = default;
};

/// The part of the chart a file asks to be shown.
struct TPsyChartLimits {
    double dbMin = 5.0;  ///< °C
    double dbMax = 35.0; ///< °C
    double wMin = 0.001; ///< kg/kg
    double wMax = 0.02;  ///< kg/kg

    bool operator==(const TPsyChartLimits&) const = default;
};

/// The contents of a chart file.
struct TPsyChartFile {
    /// The first line of every chart file (between quotes).
    static constexpr std::string_view kHeader = "Vintaloq 1.0 data file";
    /// The message of a file that cannot be written.
    static constexpr std::string_view kWriteError = "Error writing Vintaloq file..";

    TProjectProperties Project;
    double Pressure = 101.325; ///< barometric pressure, kPa
    TPsyChartLimits Limits;
    std::vector<TPsyNode> Nodes;
    std::vector<TPsyProcess> Processes;

    /// The node of that name, or none.
    const TPsyNode* FindNode(std::string_view name) const;

    bool operator==(const TPsyChartFile&) const = default;
};

/// The chart file of a coil's air process: "Node1" "On" (entering air) to
/// "Node2" "Off" (leaving air), joined by "Process1" "Coil" with the air mass
/// flow (kg/s); pressure in kPa; the default chart limits.
TPsyChartFile MakeCoilProcessChart(const TProjectProperties& project, double pressure, const TAirState& airOn,
                                   const TAirState& airOff, double airMassFlow_kg_s);

/// The file's text, lines ended by CR LF.
std::string PsyChartText(const TPsyChartFile& chart);

/// Writes the chart file (atomically). On failure shows "Error writing
/// Vintaloq file.." with the file name and returns false; an existing file is
/// then left as it was.
bool WritePsyChartFile(const std::string& path, const TPsyChartFile& chart, MessageSink& messages);

/// Reads a chart file's text into chart. On a fault returns false, leaves
/// chart as it was and sets error to what is wrong and on which line
/// ("line 12: the wet bulb is not a number").
bool ReadPsyChartText(std::string_view text, TPsyChartFile& chart, std::string& error);

/// Reads a chart file. A file that cannot be read or holds a fault shows a
/// message naming the file and the fault and returns false; chart is then
/// left as it was.
bool ReadPsyChartFile(const std::string& path, TPsyChartFile& chart, MessageSink& messages);

/// A text between single quotes as the file writes it ("It's" -> 'It''s').
std::string PsyQuote(std::string_view text);

} // namespace pelkaron
