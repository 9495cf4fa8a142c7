// Painting costs: filling a full-HD image (beside a plain memset of the same
// bytes), drawing one image onto another, measuring text and stroking lines.
#include "HvImage.h"
#include "HvPainter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

const int fullWidth = 1920;
const int fullHeight = 1080;
// The cast comes first so that the product is computed in 64 bits; it is 8,294,400 bytes, and both
// fill benchmarks report their throughput from it.
const int64_t fullBytes = int64_t(fullWidth) * fullHeight * 4;

void imageFill(benchmark::State &state)
{
    HvImage image(fullWidth, fullHeight, nullptr, HvImage::ARGB32);
    int red = 0;
    for (auto _ : state) {
        // The mask wraps red from 255 back to 0. Green, blue and the fourth component stay
        // different from each other, so one repeated byte can't produce the pixel.
        image.fill(HvColor(red++ & 0xFF, 100, 50, 200));
        benchmark::DoNotOptimize(image.data());
        // Together with the escaped pointer, this makes the compiler treat the pixels as read, so
        // it can't drop the writes.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * fullBytes);
}
BENCHMARK(imageFill);

void memsetOfTheSameBuffer(benchmark::State &state)
{
    std::vector<unsigned char> buffer(fullBytes);
    int value = 0;
    for (auto _ : state) {
        std::memset(buffer.data(), value++ & 0xFF, buffer.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * fullBytes);
}
BENCHMARK(memsetOfTheSameBuffer);

void drawImage400x300(benchmark::State &state)
{
    HvImage picture(400, 300, nullptr, HvImage::ARGB32);
    // Filled once, outside the timed loop; the benchmark's argument, 255 or 128, becomes the
    // fourth colour component.
    picture.fill(HvColor(200, 100, 50, static_cast<int>(state.range(0))));
    HvImage target(400, 300, nullptr, HvImage::ARGB32);
    HvPainter painter(&target);
    for (auto _ : state)
        painter.drawImage(picture, 0, 0);
}
BENCHMARK(drawImage400x300)->Arg(255)->Arg(128)->Unit(benchmark::kMicrosecond);

void textWidthOf50Characters(benchmark::State &state)
{
    HvImage target(16, 16, nullptr, HvImage::ARGB32);
    HvPainter painter(&target);
    const std::string text = "The quick brown fox jumps over the lazy dog again.";
    for (auto _ : state)
        benchmark::DoNotOptimize(painter.getTextWidth(text));
}
BENCHMARK(textWidthOf50Characters)->Unit(benchmark::kMicrosecond);

void thousandLines(benchmark::State &state)
{
    HvImage target(800, 600, nullptr, HvImage::ARGB32);
    HvPainter painter(&target);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // Start points stay below 780 and 580, so each end point lies inside the 800 x 600
            // target: at most x 799 and y 598. For i = 25 the line runs from (145, 165) to (165,
            // 170).
            const int x = (i * 37) % 780;
            const int y = (i * 53) % 580;
            painter.drawLine(x, y, x + 20, y + (i % 20));
        }
    }
}
// One iteration draws 1,000 lines, so the microseconds shown equal nanoseconds per line.
BENCHMARK(thousandLines)->Unit(benchmark::kMicrosecond);

} // namespace
