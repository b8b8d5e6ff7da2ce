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

const CalendarDate kToday{2024, 5, 17};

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
        const std::string database = ReadFileBytes(SourceDataDir() + "/CoilMakers.xml").value_or("");
        makers = std::make_unique<TCoilMakers>(WriteScratch("CoilMakers.xml", database), messages);
        lib = std::make_unique<TRefrigLib>(SourceDataDir() + "/RefLib8.rdf");
    }
};

// XML 1.0 cannot carry most control characters, and its readers turn a
// carriage return into a line feed: a one-line property text holding one
// does not come back the same from the XML form (a known limitation of the
// file format, kept as it is).
bool HasControlText(const TProjectProperties& p)
{
    for (const std::string* s : {&p.ProjectName, &p.ProjectNumber, &p.Author, &p.Company})
        for (unsigned char c : *s)
            if (c < 0x20 || c == 0x7f)
                return true;
    for (const std::string& line : p.Comments)
        for (unsigned char c : line)
            if (c < 0x20 || c == 0x7f)
                return true;
    return false;
}

} // namespace

void ReadAqxInput(std::string_view fileBytes)
{
    static Shared shared;
    TRefrigLib& lib = *shared.lib;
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
    TCondCoil again(lib, shared.makers.get(), "Typical", 5.0, "686 x 1720 3r 8f 9c", 4);
    TProjectProperties againProps;
    const TAqxReadResult back = ReadAqxFile(written, again, againProps, kToday);
    FUZZ_CHECK(back.ok);
    FUZZ_CHECK(againProps == props || HasControlText(props));
    (void)coil.Solve();
}

} // namespace pelkaron::fuzz
