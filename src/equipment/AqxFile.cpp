#include "equipment/AqxFile.h"

#include "base/FileUtil.h"
#include "base/Messages.h"
#include "base/StringHelpers.h"
#include "equipment/CondCoil.h"
#include "persist/ComponentStream.h"
#include "persist/XmlFile.h"
#include "thermo/AirStateText.h"
#include "thermo/RefrigLib.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

namespace pelkaron {

namespace {

constexpr const char* kCoilElement = "condcoil";
constexpr double kMinPressure = 60.0;  // kPa: the air records' pressures a coil file may hold
constexpr double kMaxPressure = 130.0; // kPa

TAqxReadResult Failure(const char* kind, const std::string& path, const std::string& what)
{
    TAqxReadResult r;
    r.message = std::string(kind) + "\n" + path + ": " + what;
    return r;
}

bool AllFinite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

std::string CheckAir(const TAirState& s, const char* what)
{
    for (int i = 0; i < TAirState::kFieldCount; ++i) {
        if (!std::isfinite(s.field(i)))
            return std::string("the ") + what + " holds a value that is not a number";
    }
    if (s.pa < kMinPressure || s.pa > kMaxPressure)
        return std::string("the ") + what + "'s pressure is outside 60 ... 130 kPa";
    if (!(s.ro > 0.0 && s.cp > 0.0 && s.k > 0.0 && s.mu > 0.0))
        return std::string("the ") + what + " is not a moist-air state";
    const std::string problem = ValidateAirState(s, 0);
    if (!problem.empty())
        return std::string("the ") + what + ": " + problem;
    return {};
}

/// Reads the XML form into scratch; "" or what is wrong.
std::string ReadXml(TXMLFile& xml, TCondCoil& scratch, TProjectProperties& props, const CalendarDate& today)
{
    const pugi::xml_node root = xml.Root();
    props.LoadFromXML(xml, root, today);
    pugi::xml_node coilNode;
    for (pugi::xml_node child : root.children()) {
        if (SameText(child.name(), kCoilElement)) {
            coilNode = child;
            break;
        }
    }
    if (!coilNode)
        return "the file holds no condenser coil (\"condcoil\")";
    // The geometry on its own first: its reader tells a construction it
    // cannot use, which the coil's reader would pass over.
    TFinAndTube probe = scratch.Geometry();
    if (!probe.LoadFromXML(xml, coilNode))
        return "the coil's construction (\"finandtube\") describes no usable coil";
    scratch.LoadFromXML(xml, root);
    return {};
}

/// The coil and properties in the XML form of the data file.
std::string XmlText(const TCondCoil& coil, const TProjectProperties& props)
{
    TXMLFile xml;
    const pugi::xml_node root = xml.NewDocument(kAqxRoot, kAqxProgram, kAqxVersion);
    props.SaveToXML(xml, root);
    coil.SaveToXML(xml, root);
    std::ostringstream text;
    xml.Document().save(text);
    return text.str();
}

/// "" when the coil and properties, saved in the XML form, read back as the
/// same coil and properties; otherwise what is wrong.
std::string CheckReadBack(const TCondCoil& coil, const TProjectProperties& props, const CalendarDate& today)
{
    const std::string text = XmlText(coil, props);
    TXMLFile xml;
    if (!xml.Document().load_string(text.c_str(), pugi::parse_default))
        return "the coil cannot be written as XML";
    std::unique_ptr<TCondCoil> again = coil.Clone();
    TProjectProperties againProps = props;
    if (std::string problem = ReadXml(xml, *again, againProps, today); !problem.empty())
        return problem;
    if (std::string problem = CheckCoilData(*again); !problem.empty())
        return problem;
    if (XmlText(*again, againProps) != text)
        return "the coil would not read back the same once saved";
    return {};
}

} // namespace

void WriteAqxFile(const std::string& path, const TProjectProperties& props, const TCondCoil& coil,
                  std::string_view program)
{
    if (path.empty())
        throw EFileWriteError("Unable to write to a file without a name");
    TXMLFile xml;
    xml.SetFileName(path);
    const pugi::xml_node root = xml.NewDocument(kAqxRoot, program, kAqxVersion);
    props.SaveToXML(xml, root);
    coil.SaveToXML(xml, root);
    SilentMessages quiet; // only told about an empty name, which cannot happen here
    xml.Save(quiet);
}

std::string LegacyAqxBytes(const TProjectProperties& props, const TCondCoil& coil, std::string_view header)
{
    TStreamWriter out;
    out.WriteString(header);
    props.SaveToStream(out);
    coil.WriteStream(out);
    return out.Take();
}

std::string CheckCoilData(const TCondCoil& coil)
{
    const std::string rec = CheckModelRec(coil.Geometry().Rec());
    if (!rec.empty())
        return "the coil's construction: " + rec;
    if (std::string air = CheckAir(coil.AirOn(), "entering air"); !air.empty())
        return air;
    if (std::string air = CheckAir(coil.AirOff(), "leaving air"); !air.empty())
        return air;
    if (!(std::isfinite(coil.AirMass()) && coil.AirMass() >= 0.0))
        return "the air mass flow is not a flow";
    if (!AllFinite({coil.Qt, coil.Qs, coil.e, coil.Ntu, coil.Cr}))
        return "a result of the coil is not a number";
    // Every number the XML form holds: one it would write as "INF" or "NAN"
    // reads back as whatever the reading coil had.
    const TCondensingRefrig& f = coil.CondFluid();
    if (!AllFinite({f.t, f.tfi, f.tfo, f.m, f.Flux, f.CondRate, f.Cp, f.ro, f.Ko, f.mu, f.Pr, f.UserRo, f.UserCp,
                    f.UserMu, f.UserKo, f.hfg, f.vv, f.mug}))
        return "a value of the refrigerant is not a number";
    const TCondRefrigState& s = coil.CondState();
    if (!AllFinite({s.te, s.GetTc(), s.sc, s.sh, s.Ie, s.FPhase, s.RefRatio, s.Vr}))
        return "a value of the refrigerant state is not a number";
    return {};
}

TAqxReadResult ReadAqxFile(const std::string& path, TCondCoil& coil, TProjectProperties& props,
                           const CalendarDate& today, std::string_view program, std::string_view legacyHeader)
{
    TRefrigLib& lib = coil.Lib();
    const std::string refrigerant = lib.Refrigerant();
    // Reading a fluid selects its refrigerant in the library; a file that
    // fails gives the library its selection back.
    auto fail = [&](const char* kind, const std::string& what) {
        if (lib.Refrigerant() != refrigerant)
            lib.SetRefrigerant(refrigerant);
        return Failure(kind, path, what);
    };

    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes)
        return Failure(kAqxReadError, path, "the file cannot be read");

    std::unique_ptr<TCondCoil> scratch;
    TProjectProperties scratchProps = props;
    bool legacy = false;
    std::vector<std::string> replaced;
    try {
        // What the file does not say stays as the coil has it.
        scratch = coil.Clone();
        TXMLFile xml(path);
        if (xml.ReadStatus() == TXMLFile::kStatusNotLoaded) {
            legacy = true;
            TStreamReader in(*bytes);
            std::string header;
            try {
                header = in.ReadString();
            } catch (const EStreamError&) {
                return fail(kAqxInvalidFormat, "neither XML nor an older coil data file");
            }
            if (header != legacyHeader)
                return fail(kAqxInvalidFormat, "neither XML nor an older coil data file");
            scratchProps.LoadFromStream(in, today);
            scratch->ReadStream(in);
            // The older form holds whole air records, the XML form only the
            // pressure, dry bulb and wet bulb, from which its reader works out
            // the rest. The records are worked out the same way here, so a
            // record whose other values disagree (another humidity, another
            // pressure leaving than entering) is checked, solved and saved as
            // the air the saved file will hold.
            const double airMass = scratch->AirMass();
            scratch->SetPressure(scratch->MeanPressure());
            scratch->SetAirMass(airMass);
        } else {
            if (!xml.CheckHeader(kAqxRoot, program, ""))
                return fail(kAqxInvalidFormat,
                            "not a coil data file of " + std::string(program) + " (root \"datafile\")");
            if (std::string problem = ReadXml(xml, *scratch, scratchProps, today); !problem.empty())
                return fail(kAqxReadError, problem);
        }
        if (std::string problem = CheckCoilData(*scratch); !problem.empty())
            return fail(kAqxReadError, problem);
        replaced = scratchProps.ReplaceControlChars();
        // Never accept a file whose coil, once saved, could not be read again
        // (a value at the edge of what a coil may hold that the file's
        // decimals carry over it).
        if (std::string problem = CheckReadBack(*scratch, scratchProps, today); !problem.empty())
            return fail(kAqxReadError, "the coil once saved would not read back: " + problem);
        coil.Assign(*scratch);
    } catch (const EStreamError& e) {
        return fail(kAqxReadError, e.what());
    } catch (const std::exception& e) {
        return fail(kAqxReadError, e.what());
    }
    props = std::move(scratchProps);
    TAqxReadResult r;
    r.ok = true;
    r.legacy = legacy;
    if (!replaced.empty()) {
        std::string texts;
        for (const std::string& caption : replaced)
            texts += (texts.empty() ? "" : ", ") + caption;
        r.notice = path + ": control characters in the " + texts +
            " were replaced by spaces (a data file cannot keep them)";
    }
    return r;
}

} // namespace pelkaron
