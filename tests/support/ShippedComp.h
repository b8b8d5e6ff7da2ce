#pragma once
// A compressor over the shipped sample data: the refrigerant library and the
// compressor data files of the source tree's data folder.

#include "base/Messages.h"
#include "equipment/Comp.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

namespace pelkaron::test {

struct ShippedComp {
    TRefrigLib lib{(SourceDataDir() / "RefLib8.rdf").string()};
    RecordingMessages messages;
    TComp comp{lib, messages};
    ShippedComp() { comp.SetDataPath(SourceDataDir().string()); }
};

} // namespace pelkaron::test
