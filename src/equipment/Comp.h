#pragma once
// The compressor model: cooling capacity, power input and heat rejection of
// one compressor model for a pair of saturation temperatures, from the model's
// polynomials or rating tables, corrected from the rating superheat and
// subcooling to the unit's own, plus the list of compressor data files of a
// data folder and the search for a model by name.

#include "base/PropertyMemo.h"
#include "equipment/CompData.h"
#include "equipment/CompHeader.h"
#include "equipment/Interpolator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pelkaron {

class MessageSink;
class TRefrigLib;

/// The compressor model the program starts with when its settings name none:
/// an invented sample model shipped in the data folder.
inline constexpr const char* kDefaultCompModel = "SAMPLE-R22-P18";

/// One compressor with its current model. The program creates one and hands
/// it to whoever needs it; independent compressors (each with its own
/// refrigerant library) may run in different threads. Temperatures °C,
/// differences K, duties and power kW.
class TComp {
public:
    /// An empty model; when modelName is not empty it is loaded (LoadByName,
    /// which finds files only once a data folder is set). lib answers the
    /// property questions and follows the refrigerant of the model loaded;
    /// messages receives the read errors and "not found" reports.
    TComp(TRefrigLib& lib, MessageSink& messages, const std::string& modelName = "", double unitSuperheat = 7.5,
          double unitSubcooling = 5.0);

    // --- Current model -------------------------------------------------------

    /// Header of the file of the current model (empty before the first load).
    const TCompHeader& Header() const { return header_; }
    /// The current model record.
    const TCompData& Data() const { return data_; }
    /// ModelName of the current record; empty without one.
    const std::string& ModelName() const { return data_.ModelName; }

    /// Loads the model of that name (FindModel); a name found nowhere, unless
    /// blank, gives "Compressor (" + name + ") not found". Returns found.
    bool LoadByName(const std::string& name);
    /// Looks for the model in the files (first the current file, then the
    /// files of the current refrigerant, then every file, switching the
    /// refrigerant to the file's); found makes it current. Names compare with
    /// case. A file that cannot be read gives "Error reading compressor file "
    /// + path and is passed over. Nothing found keeps the current model.
    bool FindModel(const std::string& name);
    /// Makes the (k+1)-th record of the file at path current and selects the
    /// file's refrigerant. False when the file has fewer records, or cannot be
    /// read ("Error reading compressor file " + path); the current model then
    /// stays.
    bool LoadByIndex(const std::string& path, int k);
    /// ModelName of every record of the current file, in file order. A read
    /// error gives the message and the names read before it. The current
    /// model is not changed.
    std::vector<std::string> ModelNames();

    // --- File list -----------------------------------------------------------

    /// Remembers folder and fills the file list with every "*.cmp" file in it
    /// and, recursively, in its subfolders (each folder's files first). The
    /// current file stays current when it is listed again.
    void SetDataPath(const std::string& folder);
    /// The same over several folders: the data folder first, then further
    /// ones (the user's own compressor files), each searched as above; a
    /// folder listed twice, or lying inside one listed before it, is searched once.
    void SetDataPaths(const std::vector<std::string>& folders);
    /// The data folder (the first folder searched); empty for none.
    const std::string& DataPath() const { return dataPath_; }
    /// Every folder searched, in order.
    const std::vector<std::string>& DataPaths() const { return dataPaths_; }
    /// Full paths of the compressor files found by SetDataPath.
    const std::vector<std::string>& Files() const { return files_; }
    /// Makes the file of that path (compared ignoring case) the current file;
    /// FileIndex becomes −1 when it is not in the list.
    void SetFile(const std::string& path);
    /// Path of the current file; empty for none.
    std::string FilePath() const;
    /// Index of the current file in Files(); −1 for none.
    std::int32_t FileIndex() const { return fileIndex_; }
    /// Paths of the files whose refrigerant is refrigerant, whose title equals
    /// title (ignoring case; "" for any) and whose envelope holds Te and Tc
    /// (−99 for any). Unreadable files give the read message and are skipped.
    std::vector<std::string> FilterFiles(const std::string& refrigerant, const std::string& title, double Te,
                                         double Tc);

    // --- Refrigerant of the current file --------------------------------------

    std::string RefrigerantName() const;
    int RefrigerantIndex() const;

    // --- Performance -----------------------------------------------------------

    /// Cooling capacity, kW, at evaporating Te and condensing Tc; repeated
    /// calls at the same point are answered from a cache until the model, the
    /// duty factor or the unit's superheat or subcooling change. The
    /// correction factors of the last two points are remembered.
    double Capacity(double Te, double Tc);
    /// Power input, kW.
    double Power(double Te, double Tc);
    /// Heat rejection, kW: Power × hrf + Capacity.
    double HeatRejection(double Te, double Tc);
    /// True unless the point lies outside the rating tables' valid region
    /// (polynomial models and models without flags are always inside).
    bool InEnvelope(double Te, double Tc);
    /// Empty when the last located point was fine or the model is a
    /// polynomial; else the verdict with the file's envelope, for example
    /// "Out of range... [Suction -40 to 10°C Discharge 25 to 60°C]".
    std::string StatusText() const;
    /// Superheat of the rating at Te, K: RatedSuctionGas − Te when the model
    /// has a rated suction gas temperature, else RatedSuperheat.
    double RatedSuperheatAt(double Te) const;

    /// Multiplies capacity and power.
    double DutyFactor() const { return dutyFactor_; }
    void SetDutyFactor(double x);
    /// The unit's suction superheat, K, and liquid subcooling, K.
    double UnitSuperheat() const { return unitSuperheat_; }
    double UnitSubcooling() const { return unitSubcooling_; }
    void SetUnitSuperheat(double K);
    void SetUnitSubcooling(double K);
    /// Used by the cycle model for the discharge temperature.
    double IsentropicEfficiency = 0.7;
    /// Capacity and power correction factors of the last evaluation.
    double CapacityFactor() const { return capacityFactor_; }
    double PowerFactor() const { return powerFactor_; }
    /// True when the model or the factors changed since the last capacity.
    bool Dirty() const { return dirty_; }
    /// The located cell of the last table evaluation.
    const TInterpolator& Interpolator() const { return interp_; }

private:
    // The correction factors of a point, with the problem the property calls
    // recorded in the library (0 for none).
    struct Factors {
        double capacity = 0.0;
        double power = 0.0;
        int problem = 0;
    };
    /// Sets capacityFactor_ and powerFactor_ for the point, from memory when
    /// it was one of the last two.
    void CorrectionFactors(double Te, double Tc);
    Factors ComputeFactors(double Te, double Tc);
    void LocateIfNeeded(double Te, double Tc);
    enum class LookResult { Found, NotFound, OtherRefrigerant, Unreadable };
    /// Looks for name in file k; requireRefrigerant limits the search to
    /// files of the library's current refrigerant.
    LookResult LookIn(std::size_t k, const std::string& name, bool requireRefrigerant);
    void MakeCurrent(TCompHeader header, TCompData data);
    void ReportReadError(const std::string& path);

    TRefrigLib& lib_;
    MessageSink& messages_;
    TCompHeader header_;
    TCompData data_;
    bool tableShaped_ = false; ///< TInterpolator::HasTableShape(data_)
    TInterpolator interp_;
    double dutyFactor_ = 1.0;
    bool dirty_ = false;
    double cacheTe_ = 0.0;
    double cacheTc_ = 0.0;
    double cacheCapacity_ = 0.0;
    double unitSuperheat_;
    double unitSubcooling_;
    double capacityFactor_ = 0.0;
    double powerFactor_ = 0.0;
    PropertyMemo<2, Factors> factors_; // of the last two points
    std::uint64_t factorsVersion_ = 0; // the library's DataVersion they belong to
    std::int32_t fileIndex_ = -1;
    std::string dataPath_;
    std::vector<std::string> dataPaths_;
    std::vector<std::string> files_;
};

} // namespace pelkaron
