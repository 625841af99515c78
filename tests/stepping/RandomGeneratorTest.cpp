// The random generator: its sequence from seed 0, the exact real and integer draws, and
// the clock seed.
#include <cstdint>
#include <ctime>
#include <gtest/gtest.h>
#include <vector>

#include "RandomSeedBefore.h"
#include "stepping/core/RandomGenerator.h"

TEST(RandomGenerator, AdvancesFromSeedZeroThroughTheKnownSequence)
{
    // Each advance multiplies by 134775813 and adds 1, modulo 2^32. Seed 0 therefore gives 1, then
    // 134775814, and the third step is the first to wrap.
    GeneratorSeed = 0;
    std::vector<std::uint32_t> seeds;
    for (int i = 0; i < 5; ++i) {
        advanceGenerator();
        seeds.push_back(GeneratorSeed);
    }
    EXPECT_EQ(seeds, (std::vector<std::uint32_t>{1u, 134775814u, 3698175007u, 870078620u, 1172187917u}));
}

TEST(RandomGenerator, RealDrawIsTheSeedOverTwoToThe32Exactly)
{
    GeneratorSeed = 0;
    EXPECT_EQ(RandomReal(), 1.0L / 4294967296.0L);
    EXPECT_EQ(RandomReal(), 134775814.0L / 4294967296.0L);

    // The largest draw stays below 1.
    GeneratorSeed = seedBefore(0xFFFFFFFFu);
    EXPECT_EQ(RandomReal(), 1.0L - 1.0L / 4294967296.0L);
    EXPECT_EQ(GeneratorSeed, 0xFFFFFFFFu);

    // The other end of the range: a seed of 0 after the advance draws exactly 0, so 0 is a
    // possible result while 1 is not.
    GeneratorSeed = seedBefore(0);
    EXPECT_EQ(RandomReal(), 0.0L);
}

TEST(RandomGenerator, IntegerDrawIsTheHighWordOfSeedTimesN)
{
    struct Case {
        std::uint32_t before;
        std::uint32_t n;
        std::uint32_t expected;
    };
    // The result is seed * n / 2^32 rounded down, with the seed taken after the advance. For
    // 134775814 and n = 2147483646 that is about 67387906.94, hence 67387906.
    const Case cases[] = {
        {0u, 2147483646u, 0u},                    // the first advance gives seed 1
        {1u, 2147483646u, 67387906u},             // seed 134775814
        {seedBefore(0xFFFFFFFFu), 1000u, 999u},   // the largest seed gives n - 1
        {seedBefore(0xFFFFFFFFu), 0u, 0u},
        {seedBefore(0x80000000u), 10u, 5u},       // a half
    };
    for (const Case& c : cases) {
        GeneratorSeed = c.before;
        EXPECT_EQ(RandomInteger(c.n), c.expected) << "from seed " << c.before << ", n " << c.n;
    }
}

TEST(RandomGenerator, ClockSeedIsTheUtcTimeOfDayInMilliseconds)
{
    // The time is read before the generator is seeded, so the seed can only be the same or later.
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    const long secondOfDay = (utc.tm_hour * 60L + utc.tm_min) * 60L + utc.tm_sec;

    SeedFromClock();
    ASSERT_LT(GeneratorSeed, 86400000u);
    long apart = static_cast<long>(GeneratorSeed / 1000u) - secondOfDay;
    // For example, 86399 before midnight and a seed of 0 after it give -86399, which becomes 1
    // second.
    if (apart < -43200)   // midnight passed in between
        apart += 86400;
    EXPECT_GE(apart, 0);
    EXPECT_LE(apart, 2);
}
