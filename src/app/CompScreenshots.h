#pragma once
// The screenshot table's entries of the compressor and refrigerant windows,
// the model list editor and the report settings, with their sample data.

namespace pelkaron {

class TAppContext;
class TShotWriter;

/// "CompForm": the sample R22 table model chosen, its envelope with the
/// points of a solve of the sample range's model that uses it.
void ShootCompForm(TAppContext& context, TShotWriter& shots);
/// "RefrigTypeForm": R22 at 6 °C.
void ShootRefrigTypeForm(TAppContext& context, TShotWriter& shots);
/// "ModelsForm": the sample range's models, one renamed and one added.
void ShootModelsForm(TAppContext& context, TShotWriter& shots);
/// "RepSettingsForm".
void ShootRepSettingsForm(TAppContext& context, TShotWriter& shots);

} // namespace pelkaron
