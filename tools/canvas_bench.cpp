// Speed of the canvas at 1920 x 1080 against a plain memcpy of the same
// pixels: full-picture Draw, a full flood fill, and batches of 1000
// width-1 lines; and huge, mostly clipped arcs and circles in a wide strip,
// as the wave fronts of the Doppler window draw them. Prints the ratios
// after the usual benchmark table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "canvas/canvas.h"

namespace {

constexpr int kW = 1920, kH = 1080;
constexpr std::size_t kBytes = std::size_t(kW) * kH * 4;

void BM_Memcpy(benchmark::State& state) {
  std::vector<std::uint32_t> a(kBytes / 4, 1), b(kBytes / 4, 2);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), kBytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(kBytes));
}
BENCHMARK(BM_Memcpy);

void BM_Draw(benchmark::State& state) {
  canvas::Picture src(kW, kH, canvas::colors::navy), dst(kW, kH, canvas::colors::white);
  dst.canvas().copyMode = state.range(0) ? canvas::CopyMode::Or : canvas::CopyMode::Copy;
  for (auto _ : state) {
    dst.canvas().Draw(0, 0, src);
    benchmark::DoNotOptimize(dst.image().constBits());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(kBytes));
}
BENCHMARK(BM_Draw)->Arg(0)->Arg(1)->ArgName("or");

// The clearing idiom: a border fill up to a colour the picture lacks.
void BM_FloodFillFull(benchmark::State& state) {
  canvas::Picture p(kW, kH, canvas::colors::black);
  bool flip = false;
  for (auto _ : state) {
    p.canvas().brush.color = flip ? canvas::colors::black : canvas::colors::grey;
    flip = !flip;
    p.canvas().FloodFill(kW / 2, kH / 2, canvas::colors::red, canvas::FillStyle::Border);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(kBytes));
}
BENCHMARK(BM_FloodFillFull);

// 1000 width-1 lines; range(0) is the length (0: endpoints anywhere).
void BM_Lines1000(benchmark::State& state) {
  canvas::Picture p(kW, kH, canvas::colors::black);
  std::mt19937 rng(42);
  const int len = static_cast<int>(state.range(0));
  struct Seg {
    int x0, y0, x1, y1;
  };
  std::vector<Seg> segs(1000);
  for (Seg& s : segs) {
    if (len == 0) {
      s = {int(rng() % kW), int(rng() % kH), int(rng() % kW), int(rng() % kH)};
    } else {
      const double a = (rng() % 3600) * 3.14159265 / 1800;
      s.x0 = int(rng() % (kW - 2 * len)) + len;
      s.y0 = int(rng() % (kH - 2 * len)) + len;
      s.x1 = s.x0 + int(len * std::cos(a));
      s.y1 = s.y0 + int(len * std::sin(a));
    }
  }
  canvas::Canvas& c = p.canvas();
  c.pen.color = canvas::colors::yellow;
  for (auto _ : state) {
    for (const Seg& s : segs) {
      c.MoveTo(s.x0, s.y0);
      c.LineTo(s.x1, s.y1);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Lines1000)->Arg(50)->Arg(100)->Arg(400)->Arg(0)->ArgName("len")->Unit(benchmark::kMicrosecond);

// A circle (range(1) = 0) or a half arc (1) of radius range(0) centred
// below a 2300 x 500 strip, so that only a short stretch of its outline
// falls inside the picture.
void BM_ClippedArc(benchmark::State& state) {
  constexpr int w = 2300, h = 500;
  canvas::Picture p(w, h, canvas::colors::black);
  canvas::Canvas& c = p.canvas();
  c.pen.color = canvas::colors::yellow;
  const int r = static_cast<int>(state.range(0));
  const int cx = w / 2, cy = h / 4 + r - 40;
  for (auto _ : state) {
    if (state.range(1) == 0) c.Arc(cx - r, cy - r, cx + r, cy + r, cx, h / 4, cx, h / 4);
    else c.Arc(cx - r, cy - r, cx + r, cy + r, cx + 1, cy - 10, cx - 1, cy - 10);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClippedArc)->Args({5000, 0})->Args({5000, 1})->Args({1000, 0})->ArgNames({"r", "half"})->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration for the summary.
class Collector : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;
  void ReportRuns(const std::vector<Run>& runs) override {
    // The fastest repetition: the machine may be busy with other work.
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const double t = r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMicrosecond ? 1e3 : 1.0);
      auto [it, fresh] = ns.emplace(r.benchmark_name(), t);
      if (!fresh) it->second = std::min(it->second, t);
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Collector rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  auto get = [&](const char* name) {
    const auto it = rep.ns.find(name);
    return it == rep.ns.end() ? 0.0 : it->second;
  };
  const double mem = get("BM_Memcpy");
  if (mem > 0) {
    std::printf("\nmemcpy of %zu bytes: %.3f ms\n", kBytes, mem / 1e6);
    std::printf("Draw (copy) / memcpy: %.2f   (limit 1.5)\n", get("BM_Draw/or:0") / mem);
    std::printf("Draw (or)   / memcpy: %.2f\n", get("BM_Draw/or:1") / mem);
    std::printf("FloodFill   / memcpy: %.2f   (limit 4)\n", get("BM_FloodFillFull") / mem);
  }
  std::printf("1000 lines of length 50:  %.3f ms\n", get("BM_Lines1000/len:50") / 1e6);
  std::printf("1000 lines of length 100: %.3f ms   (limit 0.3)\n", get("BM_Lines1000/len:100") / 1e6);
  std::printf("1000 lines of length 400: %.3f ms\n", get("BM_Lines1000/len:400") / 1e6);
  std::printf("1000 lines anywhere:      %.3f ms\n", get("BM_Lines1000/len:0") / 1e6);
  std::printf("clipped circle, radius 5000: %.3f ms   (limit 0.2)\n", get("BM_ClippedArc/r:5000/half:0") / 1e6);
  std::printf("clipped arc, radius 5000:    %.3f ms\n", get("BM_ClippedArc/r:5000/half:1") / 1e6);
  benchmark::Shutdown();
  return 0;
}
