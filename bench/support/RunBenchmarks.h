#pragma once

#include <benchmark/benchmark.h>

// Runs the registered benchmarks; each program prints its figures after it.
inline void runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
