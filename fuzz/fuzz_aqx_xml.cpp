// The XML form of the coil data file (".aqx"): any text as a data file. See
// AqxFuzz.h for what every input must keep.

#include "AqxFuzz.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pelkaron::fuzz::ReadAqxInput(pelkaron::fuzz::Bytes(data, size));
    return 0;
}
