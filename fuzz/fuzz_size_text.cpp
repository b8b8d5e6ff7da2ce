// Size texts ("544 x 720  4r  12f  14c"): a text that reads gives values
// inside the accepted ranges, and a geometry given any text stays usable.

#include "FuzzSupport.h"

#include "equipment/FinAndTube.h"
#include "equipment/SizeText.h"

#include <cmath>

using namespace pelkaron;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::Bytes(data, size);

    TSizeText values;
    // ReadSizeText returns an error code, and the read values are checked only when that code is
    // steNone.
    const int code = ReadSizeText(text, values);
    if (code == steNone) {
        FUZZ_CHECK(values.Height >= kMinHeight && values.Height <= kMaxHeight);
        FUZZ_CHECK(values.Length >= kMinLength && values.Length <= kMaxLength);
        FUZZ_CHECK(values.Rows >= kMinRows && values.Rows <= kMaxRows);
        // Fins per inch have no lower range constant, so only a positive value up to kMaxFpi is
        // required.
        FUZZ_CHECK(values.Fpi > 0.0 && values.Fpi <= kMaxFpi);
        FUZZ_CHECK(values.Circ >= kMinCircuits && values.Circ <= kMaxCircuits);
        (void)FormatSizeText(values.Height, values.Length, values.Rows, values.Fpi, values.Circ);
    }

    TFinAndTube geometry;
    // A geometry built without a makers database takes the same text, and its error is fetched
    // afterwards through TakeError.
    geometry.SetSizeText(text);
    const int error = geometry.TakeError();
    // Finite, positive areas, weight and tube count are demanded only for accepted text; the
    // report and model code below run after any text.
    if (error == steNone) {
        FUZZ_CHECK(std::isfinite(geometry.FaceArea()) && geometry.FaceArea() > 0.0);
        FUZZ_CHECK(std::isfinite(geometry.Ao()) && std::isfinite(geometry.Ai()));
        FUZZ_CHECK(std::isfinite(geometry.Weight()));
        FUZZ_CHECK(geometry.TubeCount() > 0);
    }
    (void)geometry.ManufacturingReport();
    (void)geometry.ModelCode();
    return 0;
}
