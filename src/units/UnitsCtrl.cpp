/*
 * Keeps one unit choice together with the factor, offset, default format and label that the
 * catalogue gives for the chosen display unit. Every change of unit goes through SetUnitIndex,
 * which clamps the index and refreshes this cache. Conversions and formatting read only the cached
 * values.
 */
#include "units/UnitsCtrl.h"

#include "base/Format.h"
#include "units/UnitCatalog.h"
#include "units/UnitFormat.h"

namespace pelkaron {

// Both indexes are clamped before RefreshCache, which looks them up in the catalogue.
TUnitsCtrl::TUnitsCtrl(std::string category, std::string name, bool fixedFormat, int unit, int base, TUnitsType type)
    : category_(std::move(category)), name_(std::move(name)), type_(type), unit_(ClampUnitIndex(type, unit)),
      base_(ClampUnitIndex(type, base)), fixedFormat_(fixedFormat)
{
    RefreshCache();
}

void TUnitsCtrl::SetUnitIndex(int index)
{
    unit_ = ClampUnitIndex(type_, index);
    RefreshCache();
}

void TUnitsCtrl::RefreshCache()
{
    const TUnitInfo info = GetUnitInfo(type_, unit_, base_);
    factor_ = info.factor;
    offset_ = info.offset;
    format_ = info.format;
    labelText_ = info.label;
}

double TUnitsCtrl::ToDisplayValue(double x) const { return ToDisplay(x, factor_, offset_); }

double TUnitsCtrl::FromDisplayValue(double y) const { return FromDisplay(y, factor_, offset_); }

std::string TUnitsCtrl::FormatDisplay(int extraDecimals, double x) const
{
    const double y = ToDisplayValue(x);
    // The magnitude rule sees the display value y, not the base value x. For example, y = 5.3
    // gives "%0.2f", or three decimals when extraDecimals is 1.
    const std::string format = fixedFormat_ ? format_ : AutoFormatStr(type_, format_, extraDecimals, y);
    return FormatValue(format, y);
}

// Goes through SetUnitIndex so that the cache follows the preset unit.
void TUnitsCtrl::ApplyMetric() { SetUnitIndex(MetricUnitIndex(type_)); }

void TUnitsCtrl::ApplyImperial() { SetUnitIndex(ImperialUnitIndex(type_)); }

} // namespace pelkaron
