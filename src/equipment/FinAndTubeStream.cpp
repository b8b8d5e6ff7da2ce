// The fin-and-tube geometry in the component stream (three versions and the
// older raw record) and in XML.

#include <cmath>
#include <cstring>

#include "base/StringHelpers.h"
#include "base/TextEncoding.h"
#include "equipment/CoilMakers.h"
#include "equipment/CoilMaterials.h"
#include "equipment/FinAndTube.h"
#include "persist/ComponentStream.h"
#include "persist/XmlFile.h"
#include "persist/XmlObjectNode.h"

namespace pelkaron {

namespace {

// One length byte followed by up to 255 bytes of text. The raw record and the maker-name probe
// both read this field.
constexpr std::size_t kShortStringField = 256; // length byte and up to 255 characters

// 0 marks an unknown version string, which ReadStream refuses.
int VersionOf(const std::string& version)
{
    if (version == TFinAndTube::kStreamVersion)
        return 3;
    if (version == TFinAndTube::kStreamVersion2)
        return 2;
    if (version == TFinAndTube::kStreamVersion1)
        return 1;
    return 0;
}

// The text of a length-prefixed 256-byte field.
std::string ShortStringText(std::string_view field)
{
    // The first byte gives the length, substr limits it to the bytes present, and CodePageToUtf8
    // converts the text.
    const std::size_t length = static_cast<unsigned char>(field[0]);
    return CodePageToUtf8(field.substr(1, length));
}

// A stored count (written as a float) as a whole number; the fraction is
// dropped. Values no coil can have are refused.
int WholeCount(double value, std::size_t offset)
{
    // Accepts 0 to 1e6 and drops the fraction, so 4.9 reads as 4; NaN, infinity and negative
    // values throw.
    if (!std::isfinite(value) || value < 0.0 || value > 1.0e6)
        throw EStreamError("fin-and-tube rows out of range", offset, -1);
    return static_cast<int>(std::trunc(value));
}

} // namespace

// Field order and types must match the version-3 branch of ReadStream. Rows goes out as a float
// and is read back through WholeCount.
void TFinAndTube::WriteStream(TStreamWriter& out) const
{
    const TModelRec& r = rec_;
    out.WriteString(kStreamVersion);
    out.WriteString(r.Mnf);
    out.WriteString(r.Model);
    out.WriteInteger(r.Tube);
    out.WriteInteger(r.Code);
    out.WriteFloat(r.fHeight);
    out.WriteFloat(r.fLength);
    out.WriteFloat(r.Rows);
    out.WriteFloat(r.fpi);
    out.WriteFloat(r.Circ);
    out.WriteInteger(r.cb);
    out.WriteInteger(r.Serp);
    out.WriteFloat(r.Sx);
    out.WriteFloat(r.Sy);
    out.WriteInteger(r.tp);
    out.WriteFloat(r.ID);
    out.WriteFloat(r.OD);
    out.WriteFloat(r.tf);
    out.WriteFloat(r.fc);
    out.WriteFloat(r.ft);
    out.WriteBoolean(r.Rifle);
    out.WriteInteger(r.Sections);
    out.WriteInteger(r.Mf);
    out.WriteInteger(r.Mt);
    out.WriteInteger(r.Mc);
    out.WriteFloat(r.tc);
}

bool TFinAndTube::StartsWithMakerName(TStreamReader& in) const
{
    // Needs a database and a whole 256-byte field; anything shorter is read as a versioned stream.
    if (makers_ == nullptr || in.Remaining() < kShortStringField)
        return false;
    const std::size_t start = in.Position();
    const std::string name = ShortStringText(in.ReadRawBytes(kShortStringField));
    // The position is restored so that the probe consumes nothing, and the reader that follows
    // starts at the same byte.
    in.Seek(start);
    if (name.empty())
        return false;
    for (const std::string& maker : makers_->GetCoilMakers()) {
        if (SameText(maker, name))
            return true;
    }
    return false;
}

// 376 bytes in all, matching kRawRecordSize: the 256-byte name, int32 tube, 4 padding bytes, the
// doubles and int32s as read, three material bytes, 5 padding bytes and a closing double.
void TFinAndTube::ReadRawRecord(TStreamReader& in, TModelRec& r) const
{
    r.Mnf = ShortStringText(in.ReadRawBytes(kShortStringField));
    r.Tube = in.ReadRawInt32();
    in.ReadRawBytes(4);
    r.fHeight = in.ReadRawDouble();
    r.fLength = in.ReadRawDouble();
    r.Rows = in.ReadRawInt32();
    r.fpi = in.ReadRawInt32();
    r.Circ = in.ReadRawDouble();
    r.Serp = in.ReadRawInt32();
    in.ReadRawBytes(4);
    r.Sx = in.ReadRawDouble();
    r.Sy = in.ReadRawDouble();
    r.ID = in.ReadRawDouble();
    r.OD = in.ReadRawDouble();
    r.tf = in.ReadRawDouble();
    r.fc = in.ReadRawDouble();
    r.Rifle = in.ReadRawByte() != 0;
    in.ReadRawBytes(3);
    r.Sections = in.ReadRawInt32();
    r.Mf = in.ReadRawByte();
    r.Mt = in.ReadRawByte();
    r.Mc = in.ReadRawByte();
    in.ReadRawBytes(5);
    r.tc = in.ReadRawDouble();
    r.Model.clear();
    // The raw record has no room for these fields, so they get fixed values; Code keeps whatever r
    // held before.
    r.cb = 0;
    r.tp = 0;
    r.ft = 1.0;
}

void TFinAndTube::WriteRawRecord(TStreamWriter& out) const
{
    const TModelRec& r = rec_;
    const std::string mnf = Utf8ToCp1252(r.Mnf);
    std::string name(kShortStringField, '\0');
    // A name longer than 255 bytes after Utf8ToCp1252 is cut, and the rest of the field stays
    // zero.
    const std::size_t length = std::min<std::size_t>(mnf.size(), kShortStringField - 1);
    name[0] = static_cast<char>(length);
    std::memcpy(name.data() + 1, mnf.data(), length);
    out.WriteRawBytes(name);
    out.WriteRawInt32(r.Tube);
    out.WriteRawInt32(0);
    out.WriteRawDouble(r.fHeight);
    out.WriteRawDouble(r.fLength);
    out.WriteRawInt32(r.Rows);
    // Fins per inch are truncated, so 12.7 fpi is written as 12.
    out.WriteRawInt32(static_cast<std::int32_t>(std::trunc(r.fpi)));
    out.WriteRawDouble(r.Circ);
    out.WriteRawInt32(r.Serp);
    out.WriteRawInt32(0);
    out.WriteRawDouble(r.Sx);
    out.WriteRawDouble(r.Sy);
    out.WriteRawDouble(r.ID);
    out.WriteRawDouble(r.OD);
    out.WriteRawDouble(r.tf);
    out.WriteRawDouble(r.fc);
    out.WriteRawByte(r.Rifle ? 1 : 0);
    out.WriteRawBytes(std::string(3, '\0'));
    out.WriteRawInt32(r.Sections);
    out.WriteRawByte(static_cast<std::uint8_t>(r.Mf));
    out.WriteRawByte(static_cast<std::uint8_t>(r.Mt));
    out.WriteRawByte(static_cast<std::uint8_t>(r.Mc));
    out.WriteRawBytes(std::string(5, '\0'));
    out.WriteRawDouble(r.tc);
}

// Parses into a copy of rec_ and commits only through Adopt, so a throw leaves the geometry as it
// was; start is the offset each EStreamError reports.
void TFinAndTube::ReadStream(TStreamReader& in)
{
    const std::size_t start = in.Position();
    TModelRec r = rec_;
    if (StartsWithMakerName(in)) {
        ReadRawRecord(in, r);
    } else {
        const std::string version = in.ReadString();
        const int v = VersionOf(version);
        if (v == 0)
            throw EStreamError("unknown fin-and-tube version \"" + version + "\"", start, -1);
        r.Mnf = in.ReadString();
        // Model and ft arrive only from version 3 and cb from version 2; older data get an empty
        // model, 1.0 and 0.
        r.Model = v >= 3 ? in.ReadString() : std::string();
        r.Tube = in.ReadInteger();
        r.Code = in.ReadInteger();
        r.fHeight = in.ReadFloat();
        r.fLength = in.ReadFloat();
        r.Rows = WholeCount(in.ReadFloat(), in.Position());
        r.fpi = in.ReadFloat();
        r.Circ = in.ReadFloat();
        r.cb = v >= 2 ? in.ReadInteger() : 0;
        r.Serp = in.ReadInteger();
        r.Sx = in.ReadFloat();
        r.Sy = in.ReadFloat();
        r.tp = in.ReadInteger();
        r.ID = in.ReadFloat();
        r.OD = in.ReadFloat();
        r.tf = in.ReadFloat();
        r.fc = in.ReadFloat();
        r.ft = v >= 3 ? in.ReadFloat() : 1.0;
        r.Rifle = in.ReadBoolean();
        r.Sections = in.ReadInteger();
        r.Mf = in.ReadInteger();
        r.Mt = in.ReadInteger();
        r.Mc = in.ReadInteger();
        r.tc = in.ReadFloat();
    }
    const std::string fault = CheckModelRec(r);
    if (!fault.empty())
        throw EStreamError("invalid fin-and-tube geometry: " + fault, start, -1);
    // CheckModelRec catches malformed values first. Adopt then refuses a record that derives
    // neither with database completion nor as read.
    if (!Adopt(r))
        throw EStreamError("invalid fin-and-tube geometry: no usable coil", start, -1);
}

// Prefers the record completed from the database and falls back to the record as read. rec_ and d_
// change together, and only when one of them derives; error_ is left to the caller.
bool TFinAndTube::Adopt(const TModelRec& read)
{
    // The database completes the maker's model when it lists one of the same
    // geometry; a database model that does not fit leaves the record as read.
    TModelRec completed = read;
    CompleteFromDatabase(completed);
    Derived d;
    TModelRec use = completed;
    if (!Compute(use, d)) {
        use = read;
        if (!Compute(use, d))
            return false;
    }
    rec_ = std::move(use);
    d_ = std::move(d);
    return true;
}

// Nothing is written when no node can be made under parent.
void TFinAndTube::SaveToXML(TXMLFile& xml, pugi::xml_node parent) const
{
    const TXmlObjectNode node = TXmlObjectNode::ForSave(xml, parent, std::string(kXmlElement));
    if (!node)
        return;
    const TModelRec& r = rec_;
    const pugi::xml_node e = node.Node();
    // Lengths keep a tenth of a micrometre, so a coil saved and read back is
    // the same coil.
    constexpr std::string_view kLength = "%0.7f";
    node.SaveText("Mnf", r.Mnf);
    node.SaveInt("Tube", r.Tube);
    node.SaveText("Model", r.Model);
    // Code, Serp and the three material indices carry a caption attribute with a readable name
    // beside the number.
    xml.SetAttr(xml.WriteInt(e, "Code", true, r.Code), "caption", ApplicationShortName(r.Code));
    node.SaveFloat("fHeight", kLength, r.fHeight);
    node.SaveFloat("fLength", kLength, r.fLength);
    node.SaveInt("Rows", r.Rows);
    node.SaveFloat("fpi", "%0.3f", r.fpi);
    node.SaveFloat("Circ", "%0.3f", r.Circ);
    node.SaveInt("cb", r.cb);
    xml.SetAttr(xml.WriteInt(e, "Serp", true, r.Serp), "caption", SerpentineLabel(r.Serp));
    node.SaveFloat("Sx", kLength, r.Sx);
    node.SaveFloat("Sy", kLength, r.Sy);
    node.SaveInt("tp", r.tp);
    node.SaveFloat("ID", kLength, r.ID);
    node.SaveFloat("OD", kLength, r.OD);
    node.SaveFloat("tf", kLength, r.tf);
    node.SaveFloat("fc", "%0.4f", r.fc);
    node.SaveFloat("ft", "%0.4f", r.ft);
    node.SaveBool("Rifle", r.Rifle);
    node.SaveInt("Sections", r.Sections);
    xml.SetAttr(xml.WriteInt(e, "Mf", true, r.Mf), "caption", CoilMaterial(r.Mf).Short);
    xml.SetAttr(xml.WriteInt(e, "Mt", true, r.Mt), "caption", CoilMaterial(r.Mt).Short);
    xml.SetAttr(xml.WriteInt(e, "Mc", true, r.Mc), "caption", CoilMaterial(r.Mc).Short);
    node.SaveFloat("tc", kLength, r.tc);
}

// A missing element counts as success with no change. Because r starts as a copy of rec_, each
// value passes through its Load call with the current value as default.
bool TFinAndTube::LoadFromXML(TXMLFile& xml, pugi::xml_node parent)
{
    const TXmlObjectNode node = TXmlObjectNode::ForLoad(xml, parent, std::string(kXmlElement));
    if (!node)
        return true;
    TModelRec r = rec_;
    node.LoadText("Mnf", r.Mnf);
    node.LoadInt("Tube", r.Tube);
    node.LoadText("Model", r.Model);
    node.LoadInt("Code", r.Code);
    node.LoadFloat("fHeight", r.fHeight);
    node.LoadFloat("fLength", r.fLength);
    node.LoadInt("Rows", r.Rows);
    node.LoadFloat("fpi", r.fpi);
    node.LoadFloat("Circ", r.Circ);
    node.LoadInt("cb", r.cb);
    node.LoadInt("Serp", r.Serp);
    node.LoadFloat("Sx", r.Sx);
    node.LoadFloat("Sy", r.Sy);
    node.LoadInt("tp", r.tp);
    node.LoadFloat("ID", r.ID);
    node.LoadFloat("OD", r.OD);
    node.LoadFloat("tf", r.tf);
    node.LoadFloat("fc", r.fc);
    node.LoadFloat("ft", r.ft);
    node.LoadBool("Rifle", r.Rifle);
    node.LoadInt("Sections", r.Sections);
    node.LoadInt("Mf", r.Mf);
    node.LoadInt("Mt", r.Mt);
    node.LoadInt("Mc", r.Mc);
    node.LoadFloat("tc", r.tc);
    // Same acceptance as ReadStream, reported through the return value and steMissing instead of
    // an exception.
    if (!CheckModelRec(r).empty() || !Adopt(r)) {
        error_ = steMissing;
        return false;
    }
    return true;
}

} // namespace pelkaron
