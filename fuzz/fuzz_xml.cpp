// XML documents (coil data files, the coil makers database, the model
// objects' nodes): any bytes load or give status 1; every typed read of every
// element answers; the model objects load from the root and from each element
// under it; and a document that was read is saved and reads back.

#include "FuzzSupport.h"

#include "base/FileUtil.h"
#include "base/Messages.h"
#include "equipment/CoilMakers.h"
#include "equipment/FinAndTube.h"
#include "persist/ProjectProperties.h"
#include "persist/XmlFile.h"
#include "simulation/UnitEquipment.h"
#include "thermo/CondRefrigState.h"
#include "thermo/CondensingRefrig.h"
#include "thermo/RefrigLib.h"

#include <cmath>

using namespace pelkaron;

namespace {

constexpr int kMaxDepth = 12;
constexpr int kMaxChildren = 32;

/// Every typed read of every child of node, then the same below each child.
void Walk(TXMLFile& xml, pugi::xml_node node, int depth)
{
    if (depth > kMaxDepth)
        return;
    int n = 0;
    for (pugi::xml_node c = node.first_child(); c && n < kMaxChildren; c = c.next_sibling(), ++n) {
        if (c.type() != pugi::node_element)
            continue;
        const std::string name = c.name();
        (void)xml.ReadText(node, name, "");
        (void)xml.ReadFloat(node, name, 0.0);
        (void)xml.ReadInt(node, name, 0);
        (void)xml.ReadBool(node, name, false);
        (void)xml.CollectChildren(node, name);
        for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute()) {
            (void)xml.ReadAttr(c, a.name(), "");
            (void)xml.ReadAttrFloat(c, a.name(), 0.0);
            (void)xml.ReadAttrInt(c, a.name(), 0);
        }
        if (pugi::xml_node sub = c.first_child(); sub && sub.type() == pugi::node_element) {
            std::vector<std::string> list;
            xml.ReadTextList(node, name, sub.name(), list);
            (void)xml.FindItem(node, name, false, xml.ReadText(c, sub.name(), ""), sub.name());
            (void)xml.ReadPathAttr(node, {name, sub.name()}, "name", "");
        }
        Walk(xml, c, depth + 1);
    }
}

/// The model objects that keep themselves in XML, each loaded from parent.
void LoadObjects(TXMLFile& xml, pugi::xml_node parent, TRefrigLib& lib)
{
    TFinAndTube geometry;
    geometry.LoadFromXML(xml, parent);
    (void)geometry.Weight();
    (void)geometry.ManufacturingReport();

    TCondensingRefrig fluid(lib, "Condensing R22", 45.0, "R22");
    fluid.LoadFromXML(xml, parent);
    TCondRefrigState state(lib);
    state.SetFluid(&fluid);
    state.LoadFromXML(xml, parent);
    state.SetDuty(10.0);

    TProjectProperties props;
    props.LoadFromXML(xml, parent, CalendarDate{2024, 3, 5});
    (void)props.TextLines();
}

const std::string& SampleDatabase()
{
    static const std::string bytes = ReadFileBytes(fuzz::SourceDataDir() + "/CoilMakers.xml").value_or("");
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TRefrigLib lib(fuzz::SourceDataDir() + "/RefLib8.rdf");
    lib.SetRefrigerant("R22");

    const std::string path = fuzz::WriteScratch("doc.xml", fuzz::Bytes(data, size));
    TXMLFile xml(path);
    const pugi::xml_node root = xml.Root();
    if (xml.ReadStatus() != TXMLFile::kStatusOk || !root)
        return 0;

    Walk(xml, root, 0);
    (void)xml.CheckHeader("catalog", "", "");
    (void)xml.FindPath({}, {root.name(), root.first_child().name()}, false);

    SilentMessages messages;
    TCoilMakers makers(fuzz::WriteScratch("CoilMakers.xml", SampleDatabase()), messages);
    TUnitEquipment equipment(fuzz::SourceDataDir(), makers, messages);
    LoadObjects(xml, root, lib);
    equipment.Unit().LoadFromXML(xml, root);
    int n = 0;
    for (pugi::xml_node c = root.first_child(); c && n < 4; c = c.next_sibling())
        if (c.type() == pugi::node_element) {
            LoadObjects(xml, c, lib);
            equipment.Unit().LoadFromXML(xml, c);
            ++n;
        }
    TCondensingUnit& unit = equipment.Unit();
    unit.Te = 0.0;
    unit.Tc = 45.0;
    if (unit.Solve() == TCycleStatus::Converged)
        FUZZ_CHECK(std::isfinite(unit.Qc) && std::isfinite(unit.Qe) && std::isfinite(unit.Pw));

    // What was read is saved and reads back.
    xml.SetFileName(fuzz::ScratchDir() + "/saved.xml");
    FUZZ_CHECK(xml.Save(messages));
    TXMLFile back(xml.FileName());
    FUZZ_CHECK(back.ReadStatus() == TXMLFile::kStatusOk && back.Root());
    return 0;
}
