// The number formatting allocates nothing of its own: a writer that reserves
// its text formats every number into it without touching the heap, and a
// number text short enough for the string object itself costs no allocation.
// Counted by replacing the global operator new of this test program (not
// under AddressSanitizer, which brings its own).

#include "base/Format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELKARON_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PELKARON_OWN_ALLOCATOR 1
#endif

#ifndef PELKARON_OWN_ALLOCATOR

namespace {
thread_local long gAllocations = 0;
} // namespace

void* operator new(std::size_t size)
{
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace pelkaron;

namespace {

/// The allocations made by f.
template <class F>
long AllocationsOf(F&& f)
{
    const long before = gAllocations;
    f();
    return gAllocations - before;
}

TEST(FormatAllocation, FormattingIntoAReservedTextAllocatesNothing)
{
    std::string out;
    out.reserve(4096);
    EXPECT_EQ(AllocationsOf([&] {
                  for (int k = 0; k < 100; ++k) {
                      FormatTo(out, "%0.3f, %10s|%g %e %n %d %x %-8.2f|",
                               {17611.3044 * k, "Ta \\ Te", 1.0 / 3.0, 1e-7, 1234567.891, k, 255, -0.005});
                      FloatToStrTo(out, 17.6113035457118 + k);
                      IntToStrTo(out, -k);
                      FormatValueTo(out, "%0.300f", 1e-300); // longer than any stack buffer
                      if (out.size() > 3000)
                          out.clear();
                  }
              }),
              0);
}

TEST(FormatAllocation, ShortNumberTextsCostNoAllocation)
{
    EXPECT_EQ(AllocationsOf([] {
                  for (const double v : {0.0, 17.61, -40.5, 1234.567, 1e-5, 2.5e9})
                      (void)FloatToStr(v);
                  (void)FormatValue("%0.2f", 17611.304);
                  (void)FormatValue("%10s", "Qe");
                  (void)IntToStr(-2147483648LL);
                  (void)Format("%0.1f/%0.1f", {35.0, 24.0});
              }),
              0);
}

} // namespace

#endif
