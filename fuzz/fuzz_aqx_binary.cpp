// The older binary form of the coil data file (".aqx"): the header string of
// such files followed by the fuzzer's bytes, read as project properties and
// the coil's component stream. See AqxFuzz.h for what every input must keep.

#include "AqxFuzz.h"
#include "FuzzSupport.h"

#include "equipment/AqxFile.h"
#include "persist/ComponentStream.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string header = [] {
        pelkaron::TStreamWriter out;
        out.WriteString(pelkaron::kAqxLegacyHeader);
        return out.Take();
    }();
    pelkaron::fuzz::ReadAqxInput(header + std::string(pelkaron::fuzz::Bytes(data, size)));
    return 0;
}
