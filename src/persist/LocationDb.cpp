/*
 * Turns the 84-byte place records of a ".wdb" file into TLocRecord values and back, and answers
 * index questions through a TIniDocument parsed from "Regions.idx". Decoding reads the fixed
 * fields, repairs or converts the name, and maps the eleven floats through the member-pointer
 * table kFloats, which encoding walks in the same order. The list helpers work on record numbers
 * (positions in the decoded vector) rather than copies: FilterPlaces or SearchPlaces picks them
 * and SortByName orders them. PlaceRegionText and PlaceDetailRows turn one record into the texts
 * shown for it.
 */
#include "persist/LocationDb.h"

#include "base/ByteOrder.h"
#include "base/Format.h"
#include "base/StringHelpers.h"
#include "base/TextEncoding.h"
#include "persist/IniDocument.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelkaron {

namespace {

// The name's length byte sits at offset 8 and its text starts at 9; the floats start at 40 = 9 +
// 31.
constexpr std::size_t kNameOffset = 8;
constexpr std::size_t kFloatOffset = 40;
constexpr float kUnknown = std::numeric_limits<float>::quiet_NaN();

// The record's floats in file order.
float TLocRecord::*const kFloats[] = {&TLocRecord::Latitude,  &TLocRecord::Longitude, &TLocRecord::TimeZone,
                                      &TLocRecord::Altitude,  &TLocRecord::CoolingDB, &TLocRecord::CoolingWB,
                                      &TLocRecord::HeatingDB, &TLocRecord::WindSpeed, &TLocRecord::MaxDB,
                                      &TLocRecord::MinDB,     &TLocRecord::DailyRange};
// 40 + 4 × 11 floats = 84, so adding or removing a float in kFloats without changing the record
// size stops the build.
static_assert(kFloatOffset + 4 * std::size(kFloats) == kLocRecordSize);

// A name's bytes as UTF-8: as they are when they are UTF-8 (a character cut
// short at the end of the field by an older writer dropped), else Windows-1252.
std::string NameText(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    // Looks back at most 3 bytes for an unfinished multi-byte character. For example, a name
    // ending in 0xE2 0x82: cut 1 meets the continuation byte 0x82 and goes on; at cut 2 the lead
    // 0xE2 needs 3 bytes but only 2 remain, so those 2 are dropped if the rest is valid.
    for (std::size_t cut = 1; cut <= 3 && cut <= bytes.size(); ++cut) {
        const auto lead = static_cast<unsigned char>(bytes[bytes.size() - cut]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // An ASCII byte, or a lead byte whose character fits, means the fault lies elsewhere, so
        // the loop stops and the whole field is converted.
        if (length > 1 || (lead & 0xC0) != 0x80) {
            if (length > cut && IsValidUtf8(bytes.substr(0, bytes.size() - cut)))
                return std::string(bytes.substr(0, bytes.size() - cut));
            break;
        }
    }
    return Cp1252ToUtf8(bytes);
}

// "%0.2f" of |v| with the letter of its sign; "" when unknown.
std::string Hemisphere(float v, std::string_view fmt, char positive, char negative)
{
    if (!std::isfinite(v))
        return {};
    // With v = -26.2, 'N' and 'S' this gives "26.20S"; the sign only picks the letter.
    return FormatValue(fmt, std::fabs(v)) + (v >= 0 ? positive : negative);
}

// Hours east or west: "2E", "5.5E", "3.75W" (whole hours without decimals).
std::string ZoneText(float v)
{
    if (!std::isfinite(v))
        return {};
    // -0.0 compares as >= 0, so it shows as east.
    return TrimZeros(FormatValue("%0.2f", std::fabs(v))) + (v >= 0 ? "E" : "W");
}

std::string Known(float v, std::string_view fmt) { return std::isfinite(v) ? FormatValue(fmt, v) : std::string(); }

} // namespace

// Only the climate values start as NaN; latitude, longitude, zone and altitude keep their 0
// defaults, so a default record shows "0.00N" rather than empty rows.
TLocRecord::TLocRecord()
    : CoolingDB(kUnknown), CoolingWB(kUnknown), HeatingDB(kUnknown), WindSpeed(kUnknown), MaxDB(kUnknown),
      MinDB(kUnknown), DailyRange(kUnknown)
{}

std::string CutUtf8(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return std::string(text);
    std::size_t n = maxBytes;
    // Step back over continuation bytes to the start of the character that would be split.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return std::string(text.substr(0, n));
}

std::string EncodeLocRecord(const TLocRecord& rec)
{
    std::string out;
    out.reserve(kLocRecordSize);
    AppendInt32LE(out, rec.Database);
    AppendInt32LE(out, rec.Region);
    const std::string name = CutUtf8(rec.Name, kLocNameBytes);
    // The length byte is the cut length, at most 31, so the zero padding below always brings the
    // name field to 32 bytes and the floats to offset 40.
    out.push_back(static_cast<char>(name.size()));
    out.append(name);
    out.append(kLocNameBytes - name.size(), '\0');
    for (float TLocRecord::*f : kFloats)
        AppendFloatLE(out, rec.*f);
    return out;
}

// p must point to a full 84 bytes; nothing here checks it.
TLocRecord DecodeLocRecord(const unsigned char* p)
{
    TLocRecord rec;
    rec.Database = LoadInt32LE(p);
    rec.Region = LoadInt32LE(p + 4);
    // A length byte above 31 is clamped so the name read stays inside its field.
    const std::size_t length = std::min<std::size_t>(p[kNameOffset], kLocNameBytes);
    rec.Name = NameText({reinterpret_cast<const char*>(p + kNameOffset + 1), length});
    for (std::size_t i = 0; i < std::size(kFloats); ++i)
        rec.*kFloats[i] = LoadFloatLE(p + kFloatOffset + 4 * i);
    return rec;
}

std::vector<TLocRecord> DecodeLocRecords(std::string_view bytes)
{
    std::vector<TLocRecord> records;
    // Whole records only: 170 bytes give 2 records and the 2 trailing bytes are ignored.
    const std::size_t count = bytes.size() / kLocRecordSize;
    records.reserve(count);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < count; ++i)
        records.push_back(DecodeLocRecord(p + i * kLocRecordSize));
    return records;
}

std::string EncodeLocRecords(const std::vector<TLocRecord>& records)
{
    std::string out;
    out.reserve(records.size() * kLocRecordSize);
    for (const TLocRecord& rec : records)
        out.append(EncodeLocRecord(rec));
    return out;
}

// The constructors, destructor and moves are defined here because TIniDocument is only declared in
// the header, and unique_ptr needs the complete type to delete it.
TRegionIndex::TRegionIndex() : doc_(std::make_unique<TIniDocument>()) {}
TRegionIndex::TRegionIndex(std::string_view text) : doc_(std::make_unique<TIniDocument>(text)) {}
TRegionIndex::~TRegionIndex() = default;
TRegionIndex::TRegionIndex(TRegionIndex&&) noexcept = default;
TRegionIndex& TRegionIndex::operator=(TRegionIndex&&) noexcept = default;

std::vector<std::string> TRegionIndex::Databases() const { return doc_->SectionNames(); }

bool TRegionIndex::HasDatabase(std::string_view database) const { return doc_->HasSection(database); }

std::vector<std::string> TRegionIndex::Regions(std::string_view database) const { return doc_->KeyNames(database); }

std::optional<int> TRegionIndex::RegionCode(std::string_view database, std::string_view region) const
{
    const std::string* value = doc_->Find(database, region);
    int code = 0;
    if (!value || !TryStrToInt(*value, code))
        return std::nullopt;
    return code;
}

std::string TRegionIndex::RegionName(std::string_view database, int code) const
{
    // Scans the section's keys in order and parses each value again; a key whose value is not a
    // number never matches.
    for (const std::string& key : doc_->KeyNames(database))
        if (RegionCode(database, key) == code)
            return key;
    return {};
}

std::vector<int> FilterPlaces(const std::vector<TLocRecord>& records, bool allDatabase, int code)
{
    std::vector<int> kept;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TLocRecord& rec = records[i];
        // Code 0 keeps every record; with allDatabase true and code 3, only records whose Database
        // is 3 are kept.
        if (code == 0 || (allDatabase ? rec.Database : rec.Region) == code)
            kept.push_back(static_cast<int>(i));
    }
    return kept;
}

std::vector<int> SearchPlaces(const std::vector<TLocRecord>& records, std::string_view text)
{
    const std::string_view part = Trim(text);
    std::vector<int> kept;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (ContainsText(records[i].Name, part))
            kept.push_back(static_cast<int>(i));
    return kept;
}

void SortByName(const std::vector<TLocRecord>& records, std::vector<int>& numbers)
{
    // Equal names fall back to the record number, which gives std::sort, not stable by itself, one
    // fixed order.
    const auto less = [&records](int a, int b) {
        const std::string& x = records[static_cast<std::size_t>(a)].Name;
        const std::string& y = records[static_cast<std::size_t>(b)].Name;
        const int c = CompareText(x, y);
        return c != 0 ? c < 0 : a < b;
    };
    std::sort(numbers.begin(), numbers.end(), less);
}

std::string PlaceRegionText(const TRegionIndex& index, std::string_view database, const TLocRecord& rec)
{
    std::string own(database);
    // From "+All" the region is looked up in the record's own database, found by its Database code
    // in section "+All"; an unknown code keeps "+All".
    if (SameText(database, kAllLocations)) {
        own = index.DatabaseName(rec.Database);
        if (own.empty())
            own = std::string(kAllLocations);
    }
    // Region 0 means the record has none, so the database name is shown.
    if (rec.Region != 0) {
        std::string region = index.RegionName(own, rec.Region);
        if (!region.empty())
            return region;
    }
    return own;
}

std::vector<std::pair<std::string, std::string>> PlaceDetailRows(const TLocRecord& rec)
{
    // The cooling row needs both bulbs; one NaN empties it.
    const bool cooling = std::isfinite(rec.CoolingDB) && std::isfinite(rec.CoolingWB);
    // Altitude gets its " m" only when known, so an unknown altitude stays "".
    const std::string alt = Known(rec.Altitude, "%0.0f");
    return {
        {"Latitude", Hemisphere(rec.Latitude, "%0.2f", 'N', 'S')},
        {"Longitude", Hemisphere(rec.Longitude, "%0.2f", 'E', 'W')},
        {"TimeZone", ZoneText(rec.TimeZone)},
        {"Altitude", alt.empty() ? alt : alt + " m"},
        {"Cooling", cooling ? Format("%0.1f/%0.1f °C", {rec.CoolingDB, rec.CoolingWB}) : std::string()},
        {"Heating", Known(rec.HeatingDB, "%0.1f °C")},
        {"Wind Speed", Known(rec.WindSpeed, "%0.1f m/s")},
        {"Max DryBulb", Known(rec.MaxDB, "%0.1f °C")},
        {"Min DryBulb", Known(rec.MinDB, "%0.1f °C")},
        {"DB Range", Known(rec.DailyRange, "%0.1f °C")},
    };
}

TLocationText ParseLocationText(std::string_view text)
{
    const std::string_view t = Trim(text);
    const std::size_t comma = t.find(',');
    TLocationText out;
    // Without a comma, substr takes the whole text as the place and Region stays empty; "A, B, C"
    // gives Place "A" and Region "B".
    out.Place = std::string(Trim(t.substr(0, comma)));
    if (comma != std::string_view::npos) {
        std::string_view rest = t.substr(comma + 1);
        rest = rest.substr(0, rest.find(','));
        out.Region = std::string(Trim(rest));
    }
    return out;
}

} // namespace pelkaron
