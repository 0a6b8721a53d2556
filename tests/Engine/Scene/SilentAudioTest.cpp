#include "Engine/Scene/SilentAudio.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/HeapCounter.h"

namespace pe::test {
namespace {

TEST(SilentAudio, KeepsABoundedRecordAndCountsEveryRequest) {
    SilentAudio audio;
    constexpr std::size_t kLimit = SilentAudio::kEffectRecordLimit;
    // A long headless run: three times the record and a few more.
    const std::size_t total = 3 * kLimit + 5;
    long allocationsAfterFirstFill = -1;
    for (std::size_t i = 1; i <= total; ++i) {
        // Short names (held inside the string) so only the record itself could allocate.
        const unsigned id = audio.playEffect(i % 2 ? "SE_a.wav" : "SE_b.wav", false, 1, 0, 1);
        EXPECT_EQ(id, i);
        ASSERT_LE(audio.effects.size(), kLimit);
        if (i == kLimit) {
            allocationsAfterFirstFill = heap_counter::allocations();
        }
    }
    EXPECT_EQ(heap_counter::allocations(), allocationsAfterFirstFill);
    EXPECT_EQ(audio.effectRequests, total);
    ASSERT_EQ(audio.effects.size(), 5u);  // the requests since the record last started over
    EXPECT_EQ(audio.effects.back(), total % 2 ? "SE_a.wav" : "SE_b.wav");
}

}  // namespace
}  // namespace pe::test
