// The club at an association's scale: a player for every number the field
// takes (9,999), 4 resorts of 10 courses, the trend settings 20 / 10 / 96,
// and 100 rounds for every player but the last, who has 20,000. The rounds
// are whole rounds, every hole with its strokes, putts, fairway and green.
//
// It takes a while to fill, so it is filled once and kept under the
// temporary directory, named by its size and by the record files' layout: a
// later run, or a repetition, finds it there.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "bench_club.h"

namespace bench::big {

inline constexpr int Players = MaxPlayers;
inline constexpr int RoundsEach = 100;
// The player with the long history, the last one.
inline constexpr std::int16_t LongPlayer = MaxPlayers;
inline constexpr int LongRounds = 20000;
inline constexpr int Rounds = (Players - 1) * RoundsEach + LongRounds;
inline constexpr int Resorts = 4;
inline constexpr int CoursesEach = 10;

// The day the rounds count back from.
std::int32_t today();

// The club's directory, filled on first use.
const std::filesystem::path& dir();

// The program on the club, its clock at today() and a work file name set.
// The benchmarks share it, so each must use up the keys it scripts.
BenchApp& app();

// After a run on app(): an error for the benchmark when keys were left.
void checkKeysUsed(benchmark::State& state);

}  // namespace bench::big
