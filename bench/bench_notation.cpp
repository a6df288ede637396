// The result-field formatter and the resistance parser beside the C
// library's nearest equivalents, in the same run.

#include "common/notation.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Values as the forms produce them: a spread of magnitudes and ranges.
constexpr std::array<double, 8> kValues = {
    4700.0, 0.47, 3.3e6, 999.999, 8000.0, 1.125, 2.2e-9, 123456.789,
};

// Resistance texts for the parser. strtod stops at the first letter, so for "4K7" it reads only 4;
// the two timings do not cover the same work.
constexpr std::array<const char*, 5> kTexts = {"4K7", "470", "1M", "3.3", "2K2"};

// Each benchmark cycles through the values with i++ % size, so all eight recur in turn; width 16
// and 2 decimals match the "%16.2f" comparison.
void BM_NUMTORES(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = voltara::NUMTORES(kValues[i++ % kValues.size()], 16, 2);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_NUMTORES);

void BM_snprintf_16_2f(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        // 32 bytes hold the 16-wide field with room to spare, e.g. 123456.789 prints as "
        // 123456.79".
        char buf[32];
        std::snprintf(buf, sizeof buf, "%16.2f", kValues[i++ % kValues.size()]);
        // Without this the unused buffer's write could be optimized away.
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(BM_snprintf_16_2f);

void BM_fixed_width_text(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = voltara::fixed_width_text(kValues[i++ % kValues.size()], 16, 2);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_fixed_width_text);

void BM_RESTONUM(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        // The flag is set true afresh before each call; both results are kept alive.
        bool valid = true;
        double v = voltara::RESTONUM(kTexts[i++ % kTexts.size()], valid);
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(valid);
    }
}
BENCHMARK(BM_RESTONUM);

void BM_strtod(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        // No end pointer is asked for, so only the parsed value is timed.
        double v = std::strtod(kTexts[i++ % kTexts.size()], nullptr);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_strtod);

}  // namespace
