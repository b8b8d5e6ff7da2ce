#pragma once
// The coil makers database "CoilMakers.xml": the standard tube-and-fin models
// of each coil maker, and the cache of the maker whose models were read last.
//
// File layout: a root element (any name; "catalog" when the program creates
// the file) with one "item" per maker:
//
//   <item codestyle="3">                      model-code style of the maker, 1 ... 5 (optional)
//     <maker>Typical</maker>                  the key, compared without regard to case
//     <range>fin and tube coil</range>
//     <fin t="0.1200" mt="Al" f="1.0000"/>    item-level defaults of every model (optional)
//     <tube mt="Cu" f="1.0000"/>
//     <pat kind="Staggered"/>
//     <circ basis="height"/>
//     <model name="3/8 inch" d="3">           one per model, in order
//       <fin t="0.1200"/>                      the model's own values (lengths in mm)
//       <tube id="8.9150" od="9.5250"/>
//       <pat sx="22.000" sy="25.400"/>
//     </model>
//   </item>
//
// A model's value is its own attribute when present, else the item's, else
// the built-in model (TMnfRec defaults); the code ("d") is never inherited.
//
// One object per program holds the cache; every operation locks it, so coils
// created on several threads may share it.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/Messages.h"
#include "equipment/MnfRec.h"
#include "persist/DataOverlay.h"

namespace pelkaron {

/// The coil makers database and its cache.
class TCoilMakers {
public:
    /// The file name of the database in the shared data folder.
    static constexpr std::string_view kFileName = "CoilMakers.xml";

    /// databasePath: the full path of CoilMakers.xml; messages receives the
    /// messages meant for the user. A read-only database is never written:
    /// FindModelByCode does not add the "Default" item and SaveMakerModels
    /// writes nothing (what solving and the command line use, so that they
    /// never change the data folder).
    TCoilMakers(std::string databasePath, MessageSink& messages, bool readOnly = false);
    /// The database as a shared file: read from the user copy when there is
    /// one, else from the shipped file; written (a "Default" item, a saved
    /// maker) into the user copy, never into the shipped file.
    TCoilMakers(TSharedFile database, MessageSink& messages);

    TCoilMakers(const TCoilMakers&) = delete;
    TCoilMakers& operator=(const TCoilMakers&) = delete;

    /// The file the database is read from (the user copy once there is one).
    std::string DatabasePath() const { return file_.ReadPath(); }
    const TSharedFile& Database() const { return file_; }
    /// Forgets the cached models, so that the next lookup reads the file
    /// again (after the user edited the database).
    void Reload();
    bool ReadOnly() const { return readOnly_; }

    /// The name of every maker in file order; empty when the file is missing,
    /// unreadable or has no items.
    std::vector<std::string> GetCoilMakers() const;

    /// Fills the cache with the models of maker (nothing to do when it already
    /// holds that maker with models). A maker the file lacks leaves it empty.
    void LoadMakerModels(std::string_view maker);

    /// The maker whose models the cache holds.
    std::string CurrentMaker() const;
    /// The cached models, in file order.
    TMnfRecVec MakerModels() const;
    /// The model-code style (1 ... 5) of the maker, 0 for none; read from the
    /// item's "codestyle" attribute.
    int ModelCodeStyle(std::string_view maker);

    /// The model of maker with tube code code: the first with that code, else
    /// (for codes above 100) the first with code − 100, else the first model.
    /// When the maker has no models the built-in model is returned, the user is
    /// told that the database lacks the maker, and the database gains (or
    /// refreshes) the item of the maker "Default".
    TMnfRec FindModelByCode(std::string_view maker, int code);

    /// Replaces wanted by the maker's model that best matches it (same
    /// diameters, pitches, fin thickness, pattern and basis; then name, factors
    /// and materials), keeping wanted's tube and fin material names. With no
    /// model of the same geometry: the model with wanted's code, else the first
    /// model, else the built-in model. Returns true when a model of the same
    /// geometry was found.
    bool MatchModel(std::string_view maker, TMnfRec& wanted);

    /// A model decoded from a model text line of maker (current layout of
    /// FormatModelLine, or the older "code, id, od, sx, sy, t, tube material,
    /// fin material, fin factor, basis" layout). A line that does not convert
    /// gives FindModelByCode for the code read (0 for the current layout, 4
    /// when the code itself does not read).
    TMnfRec ParseModelText(std::string_view maker, std::string_view line);

    /// Writes the cached maker with its models into fileName (the database's
    /// user copy when empty, made from the shipped file first), replacing that maker's models and writing only the values
    /// that differ from the item's own. Without create nothing happens when the
    /// file does not exist; with create a new document is started. A file that
    /// exists but cannot be read is never replaced: the user is told and it is
    /// left as it is. Returns true when the file was written.
    bool SaveMakerModels(const std::string& fileName, bool create);

private:
    void LoadLocked(std::string_view maker);
    TMnfRec FindLocked(std::string_view maker, int code);
    bool SaveLocked(const std::string& fileName, bool create);

    TSharedFile file_;
    MessageSink& messages_;
    bool readOnly_ = false;
    mutable std::mutex mutex_;
    std::string currentMaker_;
    TMnfRecVec makerModels_;
    int currentStyle_ = 0;
};

} // namespace pelkaron
