#pragma once
// Everything one condensing unit is solved with, owned together: a refrigerant
// library of its own, the compressor over the data folder's compressor files,
// the condenser coil (with its own air records and condensing fluid) and the
// unit that joins them. The coil makers database is shared (it locks itself)
// or, for a unit that must not share anything, the equipment's own.
// Independent equipment objects may be solved in parallel threads.

#include "equipment/Comp.h"
#include "equipment/CondCoil.h"
#include "simulation/CondensingUnit.h"
#include "thermo/RefrigLib.h"

#include <memory>
#include <string>

namespace pelkaron {

class MessageSink;
class TCoilMakers;

/// The objects of one condensing unit.
class TUnitEquipment {
public:
    /// The coil a new unit starts with: maker, size text and tube code.
    static constexpr const char* kDefaultMaker = "Typical";
    static constexpr const char* kDefaultCondenser = "686 x 1400 x 3r x 8f (9c)";
    static constexpr int kDefaultTubeCode = 4;

    /// dataFolder holds RefLib8.rdf and, in it or its subfolders, the
    /// compressor files; the compressor starts with the program's default
    /// model and the coil with the default condenser. messages receives the
    /// compressor's and the coil's messages.
    TUnitEquipment(const std::string& dataFolder, TCoilMakers& makers, MessageSink& messages);
    /// The same with a coil makers database of its own (dataFolder's
    /// CoilMakers.xml, read-only, its messages to messages too): nothing is
    /// shared, and nothing is ever written into the data folder.
    TUnitEquipment(const std::string& dataFolder, MessageSink& messages);
    ~TUnitEquipment();
    TUnitEquipment(const TUnitEquipment&) = delete;
    TUnitEquipment& operator=(const TUnitEquipment&) = delete;

    TRefrigLib& Lib() { return lib_; }
    TComp& Comp() { return comp_; }
    TCondCoil& Coil() { return coil_; }
    TCondensingUnit& Unit() { return unit_; }

private:
    TUnitEquipment(const std::string& dataFolder, std::unique_ptr<TCoilMakers> ownMakers, TCoilMakers* makers,
                   MessageSink& messages);

    std::unique_ptr<TCoilMakers> ownMakers_; // before the coil, which refers to the makers
    TRefrigLib lib_;
    TComp comp_;
    TCondCoil coil_;
    TCondensingUnit unit_;
};

} // namespace pelkaron
