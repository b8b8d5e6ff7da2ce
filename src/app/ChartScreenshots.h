#pragma once
// The chart windows' entries of the screenshot table, with their sample data.

namespace pelkaron {

class TAppContext;
class TShotWriter;

/// "DataChart": the data chart window with a sample condenser temperature profile.
void ShootDataChart(TAppContext& context, TShotWriter& shots);

/// "PsyChart": the psychrometric chart at 101.325 kPa with a sample condenser process.
void ShootPsyChart(TAppContext& context, TShotWriter& shots);

} // namespace pelkaron
