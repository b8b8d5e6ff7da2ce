/*
 * Reads and writes the XML database of coil makers and their standard tube-and-fin models, and
 * keeps an in-memory cache of one maker's models under a mutex. Loading builds each model in
 * layers: the TMnfRec defaults, then the item's elements, then the model's own elements. Saving
 * reverses this and writes only the model values that differ from the item's. The public methods
 * take the lock and then call the *Locked variants. The lock is not recursive, so code that
 * already holds it, such as FindLocked saving the built-in model, calls only those variants.
 */
#include "equipment/CoilMakers.h"

#include <algorithm>

#include "base/FileUtil.h"
#include "base/Format.h"
#include "base/StringHelpers.h"
#include "persist/XmlFile.h"

namespace pelkaron {

namespace {

// Lengths are stored in millimetres and held in metres: "9.5250" mm reads as 0.009525 m.
constexpr double kMmPerM = 1000.0;

// Attribute texts of the database.
constexpr std::string_view kItem = "item";
// Name of the child element holding the maker name, which is the item's key.
constexpr std::string_view kMaker = "maker";
// Name of each model child element of an item.
constexpr std::string_view kModel = "model";

// A length attribute in millimetres read into metres; unchanged when the
// attribute is missing or does not convert.
void ReadMm(TXMLFile& xml, pugi::xml_node node, std::string_view name, double& metres)
{
    // A null node, from a child element that is absent, is skipped, so metres keeps its inherited
    // value.
    double mm = 0.0;
    if (node && TryStrToFloat(xml.ReadAttr(node, name, ""), mm))
        metres = mm / kMmPerM;
}

void ReadNumber(TXMLFile& xml, pugi::xml_node node, std::string_view name, double& value)
{
    // A null node leaves value as inherited.
    if (node)
        TryStrToFloat(xml.ReadAttr(node, name, ""), value);
}

void ReadTextAttr(TXMLFile& xml, pugi::xml_node node, std::string_view name, std::string& value)
{
    // The current value is passed as the default, so an absent attribute keeps it.
    if (node)
        value = xml.ReadAttr(node, name, value);
}

// Passing false makes FindPath look only and create nothing. A missing child gives a null node,
// which the Read helpers above ignore.
pugi::xml_node Child(TXMLFile& xml, pugi::xml_node node, const char* name) { return xml.FindPath(node, {name}, false); }

// Overlays the values an item or model element gives on rec (all but the code).
void Overlay(TXMLFile& xml, pugi::xml_node e, TMnfRec& rec)
{
    ReadTextAttr(xml, e, "name", rec.Name);
    const pugi::xml_node fin = Child(xml, e, "fin");
    ReadMm(xml, fin, "t", rec.t);
    ReadTextAttr(xml, fin, "mt", rec.FinMaterial);
    ReadNumber(xml, fin, "f", rec.FinFactor);
    const pugi::xml_node tube = Child(xml, e, "tube");
    ReadMm(xml, tube, "id", rec.ID);
    ReadMm(xml, tube, "od", rec.OD);
    ReadTextAttr(xml, tube, "mt", rec.TubeMaterial);
    ReadNumber(xml, tube, "f", rec.TubeFactor);
    const pugi::xml_node pat = Child(xml, e, "pat");
    ReadMm(xml, pat, "sx", rec.Sx);
    ReadMm(xml, pat, "sy", rec.Sy);
    // Any kind text other than these two, compared without case, leaves the inherited pattern: 1
    // for in-line, 0 for staggered.
    if (pat) {
        const std::string kind = xml.ReadAttr(pat, "kind", "");
        if (SameText(kind, "in-line"))
            rec.Pattern = 1;
        else if (SameText(kind, "staggered"))
            rec.Pattern = 0;
    }
    const pugi::xml_node circ = Child(xml, e, "circ");
    // A basis matching neither name leaves the inherited basis.
    if (circ) {
        const std::string basis = xml.ReadAttr(circ, "basis", "");
        if (SameText(basis, MnfBasisName(0)))
            rec.CircuitBasis = 0;
        else if (SameText(basis, MnfBasisName(1)))
            rec.CircuitBasis = 1;
    }
}

int ReadCode(TXMLFile& xml, pugi::xml_node e)
{
    int code = 0;
    // A missing or non-integer "d" gives code 0.
    if (!TryStrToInt(xml.ReadAttr(e, "d", ""), code))
        code = 0;
    return code;
}

// These are the values that must agree before MatchModel scores a model: diameters, pitches, fin
// thickness, pattern and basis.
bool SameGeometry(const TMnfRec& a, const TMnfRec& b)
{
    return SameValue(a.ID, b.ID) && SameValue(a.OD, b.OD) && SameValue(a.Sx, b.Sx) && SameValue(a.Sy, b.Sy) &&
        SameValue(a.t, b.t) && a.Pattern == b.Pattern && a.CircuitBasis == b.CircuitBasis;
}

// The maximum is 3 + 2 + 2 + 1 + 1 = 9. MatchModel stops searching at the first model that reaches
// it.
int MatchScore(const TMnfRec& model, const TMnfRec& wanted)
{
    int score = 0;
    if (SameText(model.Name, wanted.Name))
        score += 3;
    if (SameValue(model.FinFactor, wanted.FinFactor))
        score += 2;
    if (SameValue(model.TubeFactor, wanted.TubeFactor))
        score += 2;
    if (model.TubeMaterial == wanted.TubeMaterial)
        score += 1;
    if (model.FinMaterial == wanted.FinMaterial)
        score += 1;
    return score;
}

// True when the file holds something that is not blank: a file that cannot be
// read as XML is then the user's data, not an empty start.
bool HasContent(const std::string& path)
{
    // A missing file gives false, as does one holding only whitespace.
    const auto bytes = ReadFileBytes(path);
    return bytes && !Trim(*bytes).empty();
}

// The values an item element gives its models; a model writes only what
// differs from them.
TMnfRec ItemDefaults(TXMLFile& xml, pugi::xml_node item)
{
    // The fin and tube fields are reset first, so base holds only what the item's own elements
    // give and not the TMnfRec defaults. Tube diameters and pitches are not compared, because
    // WriteModel always writes them.
    TMnfRec base;
    base.t = 0.0;
    base.FinMaterial.clear();
    base.FinFactor = 0.0;
    base.TubeMaterial.clear();
    base.TubeFactor = 0.0;
    const pugi::xml_node fin = Child(xml, item, "fin");
    ReadMm(xml, fin, "t", base.t);
    ReadTextAttr(xml, fin, "mt", base.FinMaterial);
    ReadNumber(xml, fin, "f", base.FinFactor);
    const pugi::xml_node tube = Child(xml, item, "tube");
    ReadTextAttr(xml, tube, "mt", base.TubeMaterial);
    ReadNumber(xml, tube, "f", base.TubeFactor);
    const pugi::xml_node pat = Child(xml, item, "pat");
    // With no pat element the item counts as staggered (0).
    base.Pattern = pat && SameText(xml.ReadAttr(pat, "kind", ""), "In-line") ? 1 : 0;
    const pugi::xml_node circ = Child(xml, item, "circ");
    // With no circ element, or any basis other than "depth", the basis is 0.
    base.CircuitBasis = circ && SameText(xml.ReadAttr(circ, "basis", ""), "depth") ? 1 : 0;
    return base;
}

// Adds one model element to item, with what differs from the item's values.
void WriteModel(TXMLFile& xml, pugi::xml_node item, const TMnfRec& m, const TMnfRec& base)
{
    // Name and code are written for every model, because the code is never inherited on reading.
    const pugi::xml_node model = xml.AddChild(item, kModel);
    xml.SetAttr(model, "name", m.Name);
    xml.SetAttr(model, "d", FormatValue("%d", m.Code));

    const bool finT = !SameValue(m.t, base.t);
    const bool finMt = m.FinMaterial != base.FinMaterial;
    const bool finF = !SameValue(m.FinFactor, base.FinFactor);
    // A fin element is created only when at least one fin value differs from the item's. A
    // thickness of 0.00012 m differing from the item's is written as "0.1200".
    if (finT || finMt || finF) {
        const pugi::xml_node f = xml.FindPath(model, {"fin"}, true);
        if (finT)
            xml.SetAttr(f, "t", FormatValue("%0.4f", m.t * kMmPerM));
        if (finMt)
            xml.SetAttr(f, "mt", m.FinMaterial);
        if (finF)
            xml.SetAttr(f, "f", FormatValue("%0.4f", m.FinFactor));
    }

    // The tube and pat elements are always created, since the diameters and pitches are always
    // written.
    const pugi::xml_node t = xml.FindPath(model, {"tube"}, true);
    xml.SetAttr(t, "id", FormatValue("%0.4f", m.ID * kMmPerM));
    xml.SetAttr(t, "od", FormatValue("%0.4f", m.OD * kMmPerM));
    if (m.TubeMaterial != base.TubeMaterial)
        xml.SetAttr(t, "mt", m.TubeMaterial);
    if (!SameValue(m.TubeFactor, base.TubeFactor))
        xml.SetAttr(t, "f", FormatValue("%0.4f", m.TubeFactor));

    const pugi::xml_node p = xml.FindPath(model, {"pat"}, true);
    // Pitches are written with three decimals, so 0.022 m becomes "22.000".
    xml.SetAttr(p, "sx", FormatValue("%0.3f", m.Sx * kMmPerM));
    xml.SetAttr(p, "sy", FormatValue("%0.3f", m.Sy * kMmPerM));
    if (m.Pattern != base.Pattern)
        xml.SetAttr(p, "kind", MnfPatternName(m.Pattern));

    // The circ element exists only when the basis differs from the item's.
    if (m.CircuitBasis != base.CircuitBasis) {
        const pugi::xml_node c = xml.FindPath(model, {"circ"}, true);
        xml.SetAttr(c, "basis", MnfBasisName(m.CircuitBasis));
    }
}

} // namespace

// The database starts writable unless readOnly is given; the shared-file constructor below never
// sets readOnly_.
TCoilMakers::TCoilMakers(std::string databasePath, MessageSink& messages, bool readOnly)
    : file_(std::move(databasePath)), messages_(messages), readOnly_(readOnly)
{}

TCoilMakers::TCoilMakers(TSharedFile database, MessageSink& messages) : file_(std::move(database)), messages_(messages)
{}

// Emptying makerModels_ defeats LoadLocked's early return, so the next lookup reads the file even
// for the same maker.
void TCoilMakers::Reload()
{
    std::lock_guard lock(mutex_);
    currentMaker_.clear();
    makerModels_.clear();
    currentStyle_ = 0;
}

// Reads the file on each call without the lock, and never touches the cache.
std::vector<std::string> TCoilMakers::GetCoilMakers() const
{
    TXMLFile xml(file_.ReadPath());
    std::vector<std::string> makers;
    const pugi::xml_node root = xml.Root();
    if (xml.ReadStatus() != TXMLFile::kStatusOk || !root)
        return makers;
    xml.ReadTextList(root, kItem, kMaker, makers);
    return makers;
}

std::string TCoilMakers::CurrentMaker() const
{
    std::lock_guard lock(mutex_);
    return currentMaker_;
}

TMnfRecVec TCoilMakers::MakerModels() const
{
    std::lock_guard lock(mutex_);
    return makerModels_;
}

void TCoilMakers::LoadMakerModels(std::string_view maker)
{
    std::lock_guard lock(mutex_);
    LoadLocked(maker);
}

int TCoilMakers::ModelCodeStyle(std::string_view maker)
{
    std::lock_guard lock(mutex_);
    LoadLocked(maker);
    return currentStyle_;
}

void TCoilMakers::LoadLocked(std::string_view maker)
{
    // The cache is reused only for the same maker, compared without case, and only when it holds
    // models. A maker with none is read again on every call.
    if (SameText(maker, currentMaker_) && !makerModels_.empty())
        return;
    // The maker is recorded before the file is read, so a missing file or maker leaves the cache
    // named for this maker but empty.
    currentMaker_ = std::string(maker);
    makerModels_.clear();
    currentStyle_ = 0;

    TXMLFile xml(file_.ReadPath());
    const pugi::xml_node root = xml.Root();
    if (xml.ReadStatus() != TXMLFile::kStatusOk || !root)
        return;
    const pugi::xml_node item = xml.FindItem(root, kItem, false, maker, kMaker);
    if (!item)
        return;

    int style = 0;
    // A codestyle that is absent, not an integer, or outside 1 ... 5 leaves the style at 0.
    if (TryStrToInt(xml.ReadAttr(item, "codestyle", ""), style) && style >= 1 && style <= 5)
        currentStyle_ = style;

    TMnfRec itemRec;
    // The item's own fin, tube, pat and circ elements become the base that every model starts
    // from.
    Overlay(xml, item, itemRec);
    // The maker name comes from the file when present, else the name asked for.
    itemRec.Maker = xml.ReadText(item, kMaker, std::string(maker));
    itemRec.Code = 0;
    for (const pugi::xml_node& model : xml.CollectChildren(item, kModel)) {
        // Each model starts from a fresh copy of the item record, so one model's values never
        // carry over into the next.
        TMnfRec rec = itemRec;
        Overlay(xml, model, rec);
        // The code comes only from the model's own "d" attribute.
        rec.Code = ReadCode(xml, model);
        makerModels_.push_back(std::move(rec));
    }
}

TMnfRec TCoilMakers::FindModelByCode(std::string_view maker, int code)
{
    std::lock_guard lock(mutex_);
    return FindLocked(maker, code);
}

TMnfRec TCoilMakers::FindLocked(std::string_view maker, int code)
{
    LoadLocked(maker);
    if (!makerModels_.empty()) {
        // Returns the first model with the wanted code, in file order.
        auto withCode = [&](int wanted) {
            return std::find_if(makerModels_.begin(), makerModels_.end(),
                                [wanted](const TMnfRec& m) { return m.Code == wanted; });
        };
        auto it = withCode(code);
        // A code above 100 that is absent is retried without its hundred: 103 falls back to 3. If
        // that also fails, the first model is used.
        if (it == makerModels_.end() && code > 100)
            it = withCode(code - 100);
        return it != makerModels_.end() ? *it : makerModels_.front();
    }

    messages_.ShowMessage("There are no matching coils for " + std::string(maker) +
                          " in the database!\nYou may need to re-install the program to correct the database.");
    // The cache is replaced by the single built-in model before saving, because SaveLocked writes
    // whatever the cache holds. In a read-only database that save returns false at once.
    TMnfRec builtIn;
    currentMaker_ = builtIn.Maker;
    makerModels_.assign(1, builtIn);
    currentStyle_ = 0;
    SaveLocked("", true);
    return builtIn;
}

bool TCoilMakers::MatchModel(std::string_view maker, TMnfRec& wanted)
{
    std::lock_guard lock(mutex_);
    // The maker is set before loading, so the result carries the maker even when it comes from the
    // fallbacks below.
    wanted.Maker = std::string(maker);
    LoadLocked(maker);

    // best points into makerModels_. This is valid because the cache is not changed until chosen
    // is copied out.
    const TMnfRec* best = nullptr;
    int bestScore = 0;
    for (const TMnfRec& model : makerModels_) {
        if (!SameGeometry(model, wanted))
            continue;
        const int score = MatchScore(model, wanted);
        if (score == 9) {
            best = &model;
            break;
        }
        // Because the test is >=, a later model with an equal score replaces an earlier one. A
        // score of 0 is still chosen when the geometry agrees.
        if (score >= bestScore) {
            best = &model;
            bestScore = score;
        }
    }
    const bool sameGeometry = best != nullptr;

    TMnfRec chosen;
    if (best != nullptr) {
        chosen = *best;
    } else {
        const auto it = std::find_if(makerModels_.begin(), makerModels_.end(),
                                     [&](const TMnfRec& m) { return m.Code == wanted.Code; });
        if (it != makerModels_.end())
            chosen = *it;
        else if (!makerModels_.empty())
            chosen = makerModels_.front();
    }
    // The caller's material names survive whichever model is chosen.
    chosen.TubeMaterial = wanted.TubeMaterial;
    chosen.FinMaterial = wanted.FinMaterial;
    wanted = std::move(chosen);
    return sameGeometry;
}

TMnfRec TCoilMakers::ParseModelText(std::string_view maker, std::string_view line)
{
    // No lock is held here, so the public FindModelByCode can take it for the fallback.
    TModelLineRead read = ReadModelLine(maker, line);
    if (read.Ok)
        return read.Rec;
    return FindModelByCode(maker, read.FallbackCode);
}

bool TCoilMakers::SaveMakerModels(const std::string& fileName, bool create)
{
    std::lock_guard lock(mutex_);
    return SaveLocked(fileName, create);
}

bool TCoilMakers::SaveLocked(const std::string& fileName, bool create)
{
    // A read-only database returns before any path is prepared or file opened.
    if (readOnly_)
        return false;
    std::string path = fileName;
    if (path.empty()) {
        try {
            // An empty name writes to the path PrepareWrite gives. A failure there is shown to the
            // user, not thrown.
            path = file_.PrepareWrite();
        } catch (const EFileWriteError& e) {
            messages_.ShowMessage(e.what());
            return false;
        }
    }
    TXMLFile xml(path);
    pugi::xml_node root = xml.Root();
    if (xml.ReadStatus() != TXMLFile::kStatusOk || !root) {
        // A file that cannot be read is replaced only when create is set and the file holds
        // nothing but whitespace.
        if (!create)
            return false;
        if (HasContent(path)) {
            // Starting a new document would throw away every other maker of a
            // database that merely has a fault somewhere.
            messages_.ShowMessage("Error reading file " + path + "\nThe coil makers database was left unchanged.");
            return false;
        }
        xml.Clear();
        root = xml.FindPath(pugi::xml_node(), {"catalog"}, true);
        xml.SetAttr(root, "kind", "coil");
        xml.SetAttr(root, "version", "1.0.0.0");
        xml.SetAttr(root, "developer", "dorvaquinex");
    }

    // Passing true creates the maker's item when the file lacks it. The maker and range texts are
    // then rewritten.
    pugi::xml_node item = xml.FindItem(root, kItem, true, currentMaker_, kMaker);
    xml.WriteText(item, kMaker, true, currentMaker_);
    xml.WriteText(item, "range", true, "fin and tube coil");

    // The item defaults are read from the item-level elements, which the model removal below
    // leaves in place.
    const TMnfRec base = ItemDefaults(xml, item);
    // The models are collected first and removed afterwards, so no removal happens while the
    // children are being walked.
    for (const pugi::xml_node& old : xml.CollectChildren(item, kModel))
        item.remove_child(old);
    for (const TMnfRec& m : makerModels_)
        WriteModel(xml, item, m, base);

    try {
        // Write failures, whether thrown or reported by Save, end in false, with the message shown
        // to the user.
        return xml.Save(messages_);
    } catch (const EFileWriteError& e) {
        messages_.ShowMessage(e.what());
        return false;
    }
}

} // namespace pelkaron
