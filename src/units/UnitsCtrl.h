#pragma once
// One application-wide unit choice ("Temperature", "Cooling" ...): the unit
// type, the chosen display unit and the unit the program's values are held in,
// with the conversion and format of the chosen unit kept ready.

#include "units/UnitsType.h"

#include <string>

namespace pelkaron {

/// An application-wide unit choice with its cached conversion.
class TUnitsCtrl {
public:
    /// A choice shown under `category` with caption and settings key `name`,
    /// of unit type `type`, showing unit index `unit` for values held in unit
    /// index `base`. fixedFormat: values use the unit's default format rather
    /// than the magnitude rule.
    TUnitsCtrl(std::string category, std::string name, bool fixedFormat, int unit, int base, TUnitsType type);

    const std::string& Category() const { return category_; }
    const std::string& Name() const { return name_; }
    TUnitsType UnitsType() const { return type_; }
    int UnitsBase() const { return base_; }
    bool FixedFormat() const { return fixedFormat_; }

    /// The chosen display unit (index into the type's unit list).
    int UnitIndex() const { return unit_; }
    /// Chooses a display unit (clamped into the list) and refreshes the
    /// cached factor, offset, format and label.
    void SetUnitIndex(int index);

    /// Display units per base unit, display offset, the unit's default format
    /// and label, for the chosen unit.
    double Factor() const { return factor_; }
    double Offset() const { return offset_; }
    const std::string& Format() const { return format_; }
    const std::string& UnitLabel() const { return labelText_; }

    /// x (base units) in the chosen unit.
    double ToDisplayValue(double x) const;
    /// y (chosen unit) back in base units.
    double FromDisplayValue(double y) const;

    /// x (base units) shown in the chosen unit: with the unit's default format
    /// when FixedFormat, else with the magnitude rule plus extraDecimals.
    std::string FormatDisplay(int extraDecimals, double x) const;

    /// Chooses the unit of the "Metric" / "Imperial" preset of the type.
    void ApplyMetric();
    void ApplyImperial();

private:
    void RefreshCache();

    std::string category_;
    std::string name_;
    TUnitsType type_;
    int unit_;
    int base_;
    bool fixedFormat_;
    double factor_ = 1.0;
    double offset_ = 0.0;
    std::string format_ = "%0.1f";
    std::string labelText_;
};

} // namespace pelkaron
