/*
 * Builds four windows with the program's sample data and hands each to the shot writer.
 * ShootCompForm and ShootModelsForm first open the sample range in a range session on the
 * program's own unit, so loading and solving a model changes the compressor that TCompForm then
 * shows. Problems with the sample data go to shots.Fail. Each window is set up the way the main
 * window would use it, shot, then closed or rejected.
 */
#include "app/CompScreenshots.h"

#include "app/CompForm.h"
#include "app/ModelsForm.h"
#include "app/RefrigTypeForm.h"
#include "app/RepSettingsForm.h"
#include "app/Screenshots.h"
#include "equipment/Comp.h"
#include "output/CompEnvelopeChart.h"
#include "simulation/RangeSession.h"
#include "simulation/UnitEquipment.h"
#include "util/AppContext.h"
#include "util/controls/ColGrid.h"

#include <QCheckBox>
#include <QToolBar>

namespace pelkaron {

namespace {

// The sample range file inside the shared data folder; OpenSample and ShootCompForm both need this
// same path.
std::string SampleRange(TAppContext& context) { return context.Folders().SharedData() + "samples/Sample.qrd"; }

/// The sample range opened on the program's unit (its first model loaded).
std::unique_ptr<TRangeSession> OpenSample(TAppContext& context, TShotWriter& shots)
{
    // The session works on context's unit, units and messages, so anything it loads reaches
    // context.Equipment() and therefore every window built on that context.
    auto session = std::make_unique<TRangeSession>(context.Equipment().Unit(), context.Units(), context.Messages());
    if (!session->OpenRange(SampleRange(context)))
        shots.Fail(QStringLiteral("the sample range did not open"));
    return session;
}

} // namespace

void ShootCompForm(TAppContext& context, TShotWriter& shots)
{
    // The sample range's model on the R22 table compressor, solved.
    std::unique_ptr<TRangeSession> session = OpenSample(context, shots);
    session->LoadModel(SampleRange(context), "CU-T10", false);
    session->SolveUnit();
    TComp& comp = context.Equipment().Comp();
    // The shot only makes sense if this model's compressor really is the sample table compressor,
    // so the loaded compressor is checked by name.
    if (comp.ModelName() != "SAMPLE-R22-T10")
        shots.Fail(QStringLiteral("CompForm: CU-T10 does not use SAMPLE-R22-T10"));
    TCompForm form(context);
    // With the tool bar hidden and the solved points set, the window matches what the main
    // window's OpenCompressorWindow shows.
    form.ToolBar->hide(); // as the main window shows it
    form.Refresh();
    form.SetSolvedPoints(SolvedEnvelopeMarks(session->Results(), &session->Diagnostics()));
    form.resize(820, 560);
    shots.Shoot(form);
    form.close();
}

void ShootRefrigTypeForm(TAppContext& context, TShotWriter& shots)
{
    TRefrigTypeForm form(context);
    // The refrigerant is chosen before Init, which takes the 6 °C of the entry's description.
    form.ChooseRefrigerant(QStringLiteral("R22"));
    form.Init(6.0);
    shots.Shoot(form);
    form.reject();
}

void ShootModelsForm(TAppContext& context, TShotWriter& shots)
{
    std::unique_ptr<TRangeSession> session = OpenSample(context, shots);
    TModelsForm form(context);
    form.SetModels(session->ModelList());
    // One model renamed, one added in the first empty row.
    const int rows = form.Edit().RowCount();
    // Column 2 is the new-name column, so this types a new name for the grid's second model row.
    form.RangeGrid->SetCells(2, 2, QStringLiteral("CU-12 Plus"));
    // Emitting doSetData stands in for the user finishing the edit: the form's handler copies the
    // cell into its TModelListEdit.
    emit form.RangeGrid->doSetData(2, 2);
    form.RangeGrid->SetCells(2, rows - 3, QStringLiteral("CU-T30"));
    emit form.RangeGrid->doSetData(2, rows - 3);
    form.RangeGrid->SetCurrentCell(2, rows - 3);
    shots.Shoot(form);
    form.reject();
}

void ShootRepSettingsForm(TAppContext& context, TShotWriter& shots)
{
    TRepSettingsForm form(context);
    form.CBShowHeatRej->setChecked(true);
    shots.Shoot(form);
    // The check box is put back before the window is rejected, so the shot's choice is not the
    // state it closes with.
    form.CBShowHeatRej->setChecked(false);
    form.reject();
}

} // namespace pelkaron
