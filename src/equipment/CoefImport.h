#pragma once
// Turns a coefficient file of the makers (see CoefCsv.h) into compressor data
// files: one file per refrigerant, one rating-table record per model, with
// capacity and power from the polynomials on axes that cover the envelope's
// bounding box, the nodes outside the envelope flagged, and the header's
// limits from the envelopes. ImportCoefficientFile is the whole import in one
// call, for the command line and the windows alike.

#include "equipment/CoefCsv.h"
#include "equipment/CompData.h"
#include "equipment/CompHeader.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

class TRefrigLib;

/// Header text of the files whose records carry their rated suction gas
/// temperature (the reader takes that field from every file of a newer
/// version than 1.02). Files without such a record are written as 1.02.
inline constexpr std::string_view kCompFileTextSuctionGas = "Dorvaquinex compressor file v 1.03";

/// The smallest and largest step of the table axes, K.
inline constexpr double kCoefStepMin = 0.1;
inline constexpr double kCoefStepMax = 2.5;

/// How closely the tables follow the polynomials unless told otherwise, %.
inline constexpr double kCoefTableTolerance = 0.1;
/// The smallest step the tables are refined to for that tolerance, K.
inline constexpr double kCoefRefineStepMin = 0.5;

/// How an import is done.
struct TCoefImportOptions {
    double Step = kCoefStepMax; ///< largest step between table temperatures, K
    /// When above 0: the step is Step / k for the least k = 1, 2, ... that
    /// keeps capacity and power of the tables within Tolerance % of the
    /// polynomials over the envelope, the step not below kCoefRefineStepMin.
    /// 0: the step is Step.
    double Tolerance = kCoefTableTolerance;
    bool Overwrite = false; ///< replace compressor files that exist
};

/// How closely a model's rating tables follow its polynomials, over points a
/// quarter step apart inside the envelope (at the rating conditions).
struct TCoefTableCheck {
    double CapacityDiff = 0.0;                 ///< largest |interpolated − polynomial| / polynomial of capacity, %
    double PowerDiff = 0.0;                    ///< the same of power, %
    double CapacityTe = 0.0, CapacityTc = 0.0; ///< where the capacity differs most, °C
    double PowerTe = 0.0, PowerTc = 0.0;       ///< where the power differs most, °C
    int Points = 0;                            ///< points compared
    double FlaggedShare = 0.0;                 ///< share of them that the tables' flags put outside the envelope, %
};

/// The axis from low to high in equal steps of at most step, both ends included.
std::vector<double> CoefAxis(double low, double high, double step);

/// The rating-table record of a model (capacity W rounded to 0.1 W, power kW
/// rounded to 0.0001 kW, flags 0 at the nodes inside or on the envelope and
/// 1 elsewhere). fault says why there is none: a capacity or power that is
/// not positive at a node inside the envelope, or not finite at any node.
TCompData CoefTableRecord(const TCoefModel& model, double step, std::string& fault);

/// Compares a model's table record with its polynomials.
TCoefTableCheck CheckCoefTables(const TCoefModel& model, const TCompData& record);

/// The record of a model with the step the options call for (see
/// TCoefImportOptions::Tolerance), and its check.
TCompData CoefTableRecord(const TCoefModel& model, const TCoefImportOptions& options, std::string& fault,
                          TCoefTableCheck& check);

/// One compressor file of an import.
struct TCoefImportFile {
    std::string Path; ///< folder + "/" + name
    std::string Refrigerant;
    TCompHeader Header;
    std::vector<TCompData> Records;
};

/// One model of an import.
struct TCoefImportModel {
    std::string ModelName;
    std::string Refrigerant;
    std::string Path;        ///< the file that holds it
    std::size_t Rows = 0;    ///< condensing temperatures of its tables
    std::size_t Columns = 0; ///< evaporating temperatures
    double Step = 0.0;       ///< step of its axes, K (at most the step asked for)
    TCoefTableCheck Check;
};

/// What an import did.
struct TCoefImportResult {
    bool Ok = false;                ///< the files were written
    std::vector<std::string> Files; ///< paths of the files written
    /// Faults (each naming the input file, with line and column where there
    /// is one) when not Ok; remarks either way.
    std::vector<std::string> Messages;
    /// Files that exist already and were not replaced (without Overwrite).
    std::vector<std::string> Existing;
    std::vector<TCoefImportModel> Models; ///< in the order of the input
    std::vector<TCoefImportFile> Planned; ///< the files as built (written or not)
};

/// Builds the files of the models read from a coefficient file named
/// csvName (its stem names the files: "<stem> <refrigerant>.cmp" in folder).
/// Faults go to result.Messages with Ok false; nothing is written.
TCoefImportResult BuildCoefImport(const TCoefCsv& csv, std::string_view csvName, const std::string& folder,
                                  const TRefrigLib& lib, const TCoefImportOptions& options);

/// The whole import: reads the coefficient file at csvPath, builds one
/// compressor file per refrigerant into folder (made when missing), and
/// writes them (each atomically) unless the input has a fault or a file
/// exists and options.Overwrite is false: then nothing is written. The
/// messages name every fault and remark; the models carry the largest
/// difference between tables and polynomials. Never throws for bad input.
TCoefImportResult ImportCoefficientFile(const std::string& csvPath, const std::string& folder, const TRefrigLib& lib,
                                        const TCoefImportOptions& options = {});

} // namespace pelkaron
