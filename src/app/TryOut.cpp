/*
 * Fills a TTechForm with the eleven try-out rows, shows them in the context's units, gives them
 * starting values and hooks its editor buttons, edits, Solve and Help to small handlers. The Row
 * enum numbers the grid rows, and kTryOutLines and the value list must follow that order. The
 * lambdas hold the form and the context by reference, so both must outlive the form's grid and
 * handlers.
 */
#include "app/TryOut.h"

#include "util/AppContext.h"
#include "util/HelpForm.h"
#include "util/controls/EntryGrid.h"

#include <QStringList>

namespace pelkaron {

namespace {

// Rows of the try-out grid.
enum Row { kModel = 1, kBarometer, kOnCoil, kVolume, kVelocity, kRefrigerant, kCondensing, kRows, kWet, kDuty, kCalc };

// The first line is the header. Line n describes row n of the Row enum, so adding or moving a line
// means changing the enum and the value list too.
const QStringList kTryOutLines = {
    QStringLiteral("Property; Value; Units"),
    QStringLiteral("Coil Model; %s; ; PE"),
    QStringLiteral("Barometer; %0.3f; kPa; PE; 70; 120"),
    QStringLiteral("On Coil; %0.1f/%0.1f; °C; NPE; 0; 55"),
    QStringLiteral("Air Volume; %0.3f; m³/s; NPE; 0.1; 20"),
    QStringLiteral("Air Velocity; %0.3f; m/s; NPE; 0.5; 10"),
    QStringLiteral("Refrigerant; enum; ; R22; R134a; R404A; R407C"),
    QStringLiteral("Condensing; %0.1f; °C; NPE; 15; 125"),
    QStringLiteral("Tube Rows; %d; ; Spin; 1; 12"),
    QStringLiteral("Wet Coil; check"),
    QStringLiteral("Design Duty; %0.1f; kW; PE; 0.1; 500"),
    QStringLiteral("Calculate; enum; ; Heat Rejection; Coil Size"),
};

/// Rows 1 and 10 are editable by turns, as in the condenser dialog.
void ApplyCalcMode(TTechForm& form)
{
    // The Calculate pick list counts from 0: "Heat Rejection" is 0 and "Coil Size" is 1. So
    // choosing Coil Size locks the model row and frees the duty row.
    const bool sizing = FieldValueAsInt(form.GetFieldValue(kCalc), 0) == 1;
    form.SetRowEnabled(kModel, !sizing);
    form.SetRowEnabled(kDuty, sizing);
}

/// Shows each row in the unit of the application-wide choice for its kind of value.
void ApplyUnits(TTechForm& form, TUnitSettings& units)
{
    TEntryGrid& grid = *form.Grid;
    grid.SetRowUnits(kBarometer, utPressureBar, 0, 1, ft_Fixed, units.Pressure().UnitIndex(), 0);
    grid.SetRowUnits(kOnCoil, utTemperature, 0, 1, ft_Fixed, units.Temperature().UnitIndex(), 0);
    grid.SetRowUnits(kVolume, utAirFlowPrim, 0, 1, ft_Fixed, units.VolumeFlow().UnitIndex(), 0);
    grid.SetRowUnits(kVelocity, utVelocity, 0, 1, ft_Fixed, units.Velocity().UnitIndex(), 0);
    grid.SetRowUnits(kCondensing, utTemperature, 0, 1, ft_Fixed, units.Temperature().UnitIndex(), 0);
    grid.SetRowUnits(kDuty, utDutyPrim, 0, 1, ft_Fixed, units.Cooling().UnitIndex(), 0);
}

} // namespace

void SetUpTryOut(TTechForm& form, TAppContext& context)
{
    form.setObjectName(QStringLiteral("TryOutForm"));
    form.setWindowTitle(QStringLiteral("Try-out of the entry controls"));
    form.SetMessageSink(&context.Messages());
    form.SetFieldLines(kTryOutLines);
    ApplyUnits(form, context.Units());
    // Values go in row order, 1 to 11. The 0LL entries select the first pick-list item: R22 for
    // the refrigerant and Heat Rejection for Calculate.
    form.SetFieldValues({std::string("686 1720 3r 8f 9c"), 101.325, std::string("30.0/20.0"), 2.5, 2.75, 0LL, 49.0, 3LL,
                         false, 25.0, 0LL});
    // Must come after the values are set, since it reads the Calculate row. With Calculate at 0,
    // the duty row starts disabled.
    ApplyCalcMode(form);

    TEntryGrid& grid = *form.Grid;
    // Changes no value: it only writes the row's name and a note into the status bar.
    grid.SetRowPropertyEditor(kModel, [&form](TFieldValue&) {
        form.SetStatusText(1, QStringLiteral("Coil Model"));
        form.SetStatusText(2, QStringLiteral("the coil editor comes with the coil dialog"));
        return kEditorFocusOnly;
    });
    grid.SetRowPropertyEditor(kBarometer, [](TFieldValue& value) {
        value = 101.325; // standard atmosphere, kPa
        return kEditorWriteBack;
    });
    grid.SetRowPropertyEditor(kDuty, [](TFieldValue&) { return 0; });

    form.SetStatusText(0, QStringLiteral("Not solved"));
    // Every edit makes the last result stale. A change of the Calculate row also swaps which of
    // rows 1 and 10 may be edited.
    QObject::connect(&grid, &TEntryGrid::doSetData, &form, [&form](int, int row) {
        if (row == kCalc)
            ApplyCalcMode(form);
        form.SetStatusText(0, QStringLiteral("Not solved"));
        form.ShowRowStatus(row);
    });
    form.OnSolve = [&form] { form.SetStatusText(0, QStringLiteral("Solved")); };
    form.OnHelp = [&form, &context] { context.Help().ShowPageOf(&form); };
    form.AlignActionExecute();
}

void ApplyTryOutUnits(TTechForm& form, TUnitSettings& units)
{
    ApplyUnits(form, units);
    // Re-shows each row's status text after its units change.
    form.RefreshRowStatus();
}

} // namespace pelkaron
