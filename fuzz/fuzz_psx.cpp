// Moist-air state files (".psx"): a file is taken whole or refused with the
// state left as it was; a taken file writes back byte for byte and holds
// only finite numbers.

#include "FuzzSupport.h"

#include "thermo/PsxFile.h"

#include <cmath>
#include <cstring>

using namespace pelkaron;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::Bytes(data, size);
    TAirState state;
    state.pa = 101.325;
    state.db = 25.0;
    const TAirState before = state;
    const std::string fault = DecodePsx(bytes, state);
    if (!fault.empty()) {
        FUZZ_CHECK(std::memcmp(&state, &before, sizeof state) == 0);
        return 0;
    }
    FUZZ_CHECK(EncodePsx(state) == bytes);
    for (int i = 0; i < TAirState::kFieldCount; ++i)
        FUZZ_CHECK(std::isfinite(state.field(i)));
    FUZZ_CHECK(state.pa >= 60.0 && state.pa <= 130.0);
    FUZZ_CHECK(state.wb <= state.db + 0.1);
    return 0;
}
