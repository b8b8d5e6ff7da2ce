#pragma once
// The report windows' entries of the screenshot table, with their sample data.

namespace pelkaron {

class TAppContext;
class TShotWriter;

/// "PreviewForm": the report preview of the sample range's first model, page 1
/// (full page); "PreviewForm-Guides": the same at 100 % with the margin guides.
void ShootPreview(TAppContext& context, TShotWriter& shots);

/// "ReportForm": the "Report" window holding a sample condenser coil's report.
void ShootReportForm(TAppContext& context, TShotWriter& shots);

/// "ViewForm": the "Viewer" holding the same coil's diagnostics.
void ShootViewer(TAppContext& context, TShotWriter& shots);

} // namespace pelkaron
