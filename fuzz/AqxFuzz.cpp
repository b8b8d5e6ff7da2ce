/*
 * Runs the fuzzer's bytes through ReadAqxFile into a condenser coil built on the shipped
 * refrigerant library and a scratch copy of the sample makers database, both loaded once per
 * process. The coil and its properties are captured as XML text before the read. A failed read
 * must report one of the two message prefixes and leave that text and the refrigerant as they
 * were. A successful read must pass CheckCoilData, and a write followed by a reread into a fresh
 * coil must give equal properties and equal XML.
 */
#include "AqxFuzz.h"

#include "FuzzSupport.h"

#include "base/FileUtil.h"
#include "base/Messages.h"
#include "equipment/AqxFile.h"
#include "equipment/CoilMakers.h"
#include "equipment/CondCoil.h"
#include "persist/XmlFile.h"
#include "thermo/RefrigLib.h"

#include <memory>
#include <sstream>

namespace pelkaron::fuzz {

namespace {

// One fixed date serves as the project date and as the date given to every read, so both XML forms
// are built from the same value.
const CalendarDate kToday{2024, 5, 17};

// Properties first, then the coil, under one root; two coils count as equal here when these
// strings are equal.
std::string XmlForm(const TCondCoil& coil, const TProjectProperties& props)
{
    TXMLFile xml;
    const pugi::xml_node root = xml.NewDocument("form", "", "");
    props.SaveToXML(xml, root);
    coil.SaveToXML(xml, root);
    std::ostringstream out;
    xml.Document().save(out);
    return out.str();
}

struct Shared {
    SilentMessages messages;
    std::unique_ptr<TCoilMakers> makers;
    std::unique_ptr<TRefrigLib> lib;
    Shared()
    {
        // The database is opened from a scratch copy of the shipped file, or from an empty file
        // when the shipped one cannot be read.
        const std::string database = ReadFileBytes(SourceDataDir() + "/CoilMakers.xml").value_or("");
        makers = std::make_unique<TCoilMakers>(WriteScratch("CoilMakers.xml", database), messages);
        lib = std::make_unique<TRefrigLib>(SourceDataDir() + "/RefLib8.rdf");
    }
};

} // namespace

void ReadAqxInput(std::string_view fileBytes)
{
    static Shared shared;
    TRefrigLib& lib = *shared.lib;
    // Set again for every input, because a successful read may change the refrigerant and the
    // failure check expects R22.
    lib.SetRefrigerant("R22");
    TCondCoil coil(lib, shared.makers.get(), "Typical", 5.0, "686 x 1720 3r 8f 9c", 4);
    coil.SetAirOnText("32/21");
    TProjectProperties props;
    props.ProjectDate = kToday;
    const std::string before = XmlForm(coil, props);

    const std::string path = WriteScratch("input.aqx", fileBytes);
    const TAqxReadResult r = ReadAqxFile(path, coil, props, kToday);
    if (!r.ok) {
        FUZZ_CHECK(r.message.rfind(kAqxInvalidFormat, 0) == 0 || r.message.rfind(kAqxReadError, 0) == 0);
        FUZZ_CHECK(XmlForm(coil, props) == before);
        FUZZ_CHECK(lib.Refrigerant() == "R22");
        return;
    }
    FUZZ_CHECK(CheckCoilData(coil).empty());
    // What was read writes a file that reads back to the same coil.
    const std::string written = WriteScratch("written.aqx", "");
    WriteAqxFile(written, props, coil);
    // Built with the same arguments as coil, so any difference can come only from the file.
    TCondCoil again(lib, shared.makers.get(), "Typical", 5.0, "686 x 1720 3r 8f 9c", 4);
    again.SetAirOnText("32/21");
    TProjectProperties againProps;
    const TAqxReadResult back = ReadAqxFile(written, again, againProps, kToday);
    FUZZ_CHECK(back.ok);
    FUZZ_CHECK(againProps == props);
    FUZZ_CHECK(XmlForm(again, againProps) == XmlForm(coil, props));
    (void)coil.Solve();
}

} // namespace pelkaron::fuzz
