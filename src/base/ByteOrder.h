#pragma once
// Little-endian numbers in byte buffers, whatever the machine's own order:
// the fixed binary records of the program's files (moist-air states, place
// records, calibration factors) are read and written through these.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace pelkaron {

/// The unsigned integer of `count` (1 ... 8) little-endian bytes at p.
inline std::uint64_t LoadLittleEndian(const unsigned char* p, std::size_t count)
{
    std::uint64_t v = 0;
    for (std::size_t i = count; i-- > 0;)
        v = (v << 8) | p[i];
    return v;
}

inline std::int32_t LoadInt32LE(const unsigned char* p)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(LoadLittleEndian(p, 4)));
}

inline float LoadFloatLE(const unsigned char* p)
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(LoadLittleEndian(p, 4)));
}

inline double LoadDoubleLE(const unsigned char* p) { return std::bit_cast<double>(LoadLittleEndian(p, 8)); }

/// Appends the low `count` bytes of v, least significant first.
inline void AppendLittleEndian(std::string& out, std::uint64_t v, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i, v >>= 8)
        out.push_back(static_cast<char>(v & 0xFF));
}

inline void AppendInt32LE(std::string& out, std::int32_t v)
{
    AppendLittleEndian(out, static_cast<std::uint32_t>(v), 4);
}

inline void AppendFloatLE(std::string& out, float v) { AppendLittleEndian(out, std::bit_cast<std::uint32_t>(v), 4); }

inline void AppendDoubleLE(std::string& out, double v) { AppendLittleEndian(out, std::bit_cast<std::uint64_t>(v), 8); }

} // namespace pelkaron
