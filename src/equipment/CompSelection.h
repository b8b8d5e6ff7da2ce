#pragma once
// Choosing the compressor of a model: the compressor files of the current
// refrigerant, the models of the chosen file, the chosen model's data lines
// and its cooling and heat rejection at a rating point. The "Select
// Compressor" window shows this state and passes the user's choices on; the
// rules (what gets selected when the lists are filled again, when the shared
// compressor changes) are all here.

#include <string>
#include <vector>

namespace pelkaron {

class MessageSink;
class TComp;
class TRefrigLib;
struct TCompData;

/// One entry of the file list: the file's full path and the text shown for it.
struct TCompFileEntry {
    std::string Path; ///< full path, as the compressor's file list holds it
    std::string
        Caption; ///< the file name; with its folder under the data folder when another listed file has the same name
    bool operator==(const TCompFileEntry&) const = default;
};

/// The entries of paths, in their order. A file's caption is its name; when
/// two listed files share a name (ignoring case), each is shown by its path
/// under the folder of roots it lies in ("R22/Scroll.cmp"), or by its full
/// path when that still does not tell them apart.
std::vector<TCompFileEntry> CompFileEntries(const std::vector<std::string>& paths,
                                            const std::vector<std::string>& roots);

/// The selection after a list was filled again with count entries while
/// selections are kept (auto-select): none before and a list that is not
/// empty → the first; a selection beyond the new end → the last (none for an
/// empty list); otherwise the previous index. −1 means none.
int AutoSelectIndex(int previous, int count);

/// The lines that describe a model: "[name]", description, refrigerant, heat
/// rejection factor, the rating superheat (or suction gas temperature, when
/// the model is rated at one), rating subcooling, the unit's superheat and
/// subcooling (K) and the correction factors qcf and pcf of its last evaluation.
std::vector<std::string> CompDataLines(const TCompData& data, const std::string& refrigerant, double unitSuperheat,
                                       double unitSubcooling, double qcf, double pcf);

/// The compressor window's state over the program's one compressor. Every
/// operation that loads a model into the compressor or evaluates it anew
/// returns true: that is when the window tells its owner (OnChange).
class TCompSelection {
public:
    /// The status text while a model is fine at the rating point.
    static constexpr const char* kSelectText = "Select compressor...";
    /// The message when the chosen model cannot be read.
    static constexpr const char* kNotFoundText = "Error finding compressor in file";

    /// comp is the shared compressor, lib its refrigerant library; messages
    /// receives "Error finding compressor in file".
    TCompSelection(TComp& comp, TRefrigLib& lib, MessageSink& messages);

    // --- Rating point (°C) and duty factor -------------------------------------

    double RatingTe() const { return ratingTe_; }
    double RatingTc() const { return ratingTc_; }
    /// Sets the point without evaluating (the window's settings at start).
    void SetRatingPointQuietly(double Te, double Tc);
    /// Sets Te or Tc and evaluates the shown model there.
    bool SetRatingTe(double Te);
    bool SetRatingTc(double Tc);
    /// The compressor's duty factor; the shown model is evaluated again.
    bool SetDutyFactor(double factor);

    // --- Lists -------------------------------------------------------------------

    /// The name of the current refrigerant, as the library lists it.
    std::string RefrigerantName() const;
    /// The refrigerant the lists were filled for (what the window shows).
    const std::string& ListedRefrigerant() const { return listedRefrigerant_; }
    const std::vector<TCompFileEntry>& Files() const { return files_; }
    const std::vector<std::string>& Models() const { return models_; }
    /// Selected entries; −1 for none.
    int FileIndex() const { return fileIndex_; }
    int ModelIndex() const { return modelIndex_; }
    /// While set, filling a list keeps or makes a selection (AutoSelectIndex).
    bool AutoSelect() const { return autoSelect_; }

    /// Fills the file list with the files of the current refrigerant (the
    /// compressor's FilterFiles), selects as AutoSelect says, and runs the
    /// chosen file's steps (ChooseFile).
    bool FillFiles();
    /// The file at index (−1: none) is chosen: the model list is emptied and,
    /// when the file is one of the compressor's files, filled with its model
    /// names; the selection follows AutoSelect, then the chosen model is loaded.
    bool ChooseFile(int index);
    /// The model at index (−1: none) of the chosen file is loaded into the
    /// compressor and evaluated at the rating point. A model that cannot be
    /// read gives kNotFoundText; the compressor keeps its model.
    bool ChooseModel(int index);
    /// Brings the lists in step with the compressor (after the model was
    /// changed elsewhere: a range file read): nothing when they already show
    /// the compressor's file and model for the current refrigerant; otherwise
    /// the lists are filled again without auto-selection and the compressor's
    /// file and model are selected by path and name. The compressor keeps its
    /// model (it is read again and evaluated), so this is no change: false.
    bool Refresh();
    /// True when the lists show the compressor's file and model for the
    /// current refrigerant.
    bool InStep() const;

    /// After new compressor files were written into folder (an import): the
    /// compressor searches its folders again, folder among them (it is added
    /// after the others when missing); refrigerant becomes current, and the
    /// model of that name in the file at path is chosen (loaded and
    /// evaluated). True when it was chosen; otherwise the lists show the
    /// refrigerant's files and the compressor keeps its model.
    bool ChooseNewModel(const std::string& folder, const std::string& refrigerant, const std::string& path,
                        const std::string& model);

    /// The library's next or previous refrigerant (wrapping), or the one of
    /// that name; then the lists are filled again for it.
    bool NextRefrigerant();
    bool PrevRefrigerant();
    bool SelectRefrigerant(const std::string& name);

    // --- The model shown -------------------------------------------------------

    /// True while the model chosen in the lists is the compressor's model.
    bool Shown() const { return shown_; }
    /// CompDataLines of the shown model (empty without one).
    const std::vector<std::string>& DataLines() const { return dataLines_; }
    /// Cooling capacity and heat rejection at the rating point, kW.
    double Cooling() const { return cooling_; }
    double HeatRejection() const { return heatRejection_; }
    /// The file path after a file was chosen; after a model was evaluated the
    /// compressor's verdict on the rating point, or kSelectText.
    const std::string& Status() const { return status_; }

private:
    bool Evaluate();
    void ClearShown();

    TComp& comp_;
    TRefrigLib& lib_;
    MessageSink& messages_;
    double ratingTe_ = 5.0;
    double ratingTc_ = 48.0;
    bool autoSelect_ = true;
    std::string listedRefrigerant_;
    std::vector<TCompFileEntry> files_;
    std::vector<std::string> models_;
    int fileIndex_ = -1;
    int modelIndex_ = -1;
    bool shown_ = false;
    std::vector<std::string> dataLines_;
    double cooling_ = 0.0;
    double heatRejection_ = 0.0;
    std::string status_;
};

} // namespace pelkaron
