// The cost of one play-field-like frame on the software picture: the sky,
// a screen of 30 x 30 sprites with see-through pixels, a few turned
// sprites, a few texts, and the page flip.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/canvas.h"

namespace {

int32_t makeSheet(Canvas& canvas) {
    std::vector<uint32_t> px(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            px[static_cast<size_t>(y) * 64 + x] = ((x + y) % 7 == 0) ? 0x0099FFFFu : 0xFF000000u | (x * 4 << 16) | (y * 4);
    canvas.setTransparentColour(153, 255, 255);
    const int32_t sheet = canvas.addImage(64, 64, std::move(px), "bench");
    return canvas.cutImage(2, 2, 30, 30, sheet);
}

void BM_PlayFieldFrame(benchmark::State& state) {
    Canvas canvas;
    const int32_t cell = makeSheet(canvas);
    canvas.setFontSize(16);
    for (auto _ : state) {
        canvas.drawBox(0, 0, 48000, 42000, 0xA0B4FA, 1);
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 17; ++x) (x + y) % 2 == 1 ? canvas.drawImageMirrored(x * 29 - 7, y * 29 + 10, cell, 1) : canvas.drawImage(x * 29 - 7, y * 29 + 10, cell, 1);
        for (int i = 0; i < 4; ++i) canvas.drawImageRotated(60 + 100 * i, 200, 1.0, M_PI, cell, 1, 0, 0);
        canvas.drawText(10, 10, "LIFE \x81\x7e 2", 0xFFFFFF, 0);
        canvas.drawText(200, 150, "YAHOO!!", 0xFFFFFF, 0);
        canvas.flip();
        benchmark::DoNotOptimize(canvas.shown().data());
    }
}
BENCHMARK(BM_PlayFieldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
