#pragma once
// The raw header record at the start of a compressor data file. Version 1.02
// files have an 808-byte header with three texts; versions 1.00 and 1.01 have
// a 552-byte header with two. In memory every header has the 1.02 form.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelkaron {

/// Header texts of the three file versions.
inline constexpr std::string_view kCompFileText100 = "Dorvaquinex compressor file v 1.00";
inline constexpr std::string_view kCompFileText101 = "Dorvaquinex compressor file v 1.01";
inline constexpr std::string_view kCompFileText102 = "Dorvaquinex compressor file v 1.02";

/// The three versions of the compressor file.
enum class TCompFileVersion { V100, V101, V102 };

/// Header text of a version.
std::string_view CompFileText(TCompFileVersion version);

/// The header of a compressor file (envelope temperatures °C).
struct TCompHeader {
    std::string Text;              ///< version text
    std::string Title;             ///< second text, a title of the file
    std::string Text3;             ///< third text (older files: the title again)
    std::int32_t RefrigNumber = 0; ///< refrigerant InternalNumber
    double TeMin = 0.0;
    double TeMax = 0.0;
    double TcMin = 0.0;
    double TcMax = 0.0;

    bool operator==(const TCompHeader&) const = default;

    static constexpr std::size_t kSize = 808;      ///< bytes of the 1.02 layout
    static constexpr std::size_t kOldSize = 552;   ///< bytes of the 1.00 and 1.01 layout
    static constexpr std::size_t kProbeSize = 257; ///< bytes read to choose the layout

    /// Size of the header of a file whose first bytes are probe (at least
    /// kProbeSize of them): kOldSize when the text in bytes 1 ... 256, up to
    /// the first zero byte, is exactly the 1.00 or 1.01 text, else kSize.
    static std::size_t SizeFor(std::string_view probe);

    /// Decodes a header from the start of bytes; nothing when the bytes are
    /// shorter than the layout their text calls for.
    static std::optional<TCompHeader> Decode(std::string_view bytes);

    /// The raw bytes in the layout Text calls for (kOldSize bytes, without
    /// the third text, for the 1.00 and 1.01 texts; kSize bytes for any other
    /// text). Texts longer than 255 bytes are cut.
    std::string Encode() const;
};

} // namespace pelkaron
