// Every fuzz target for a short run from a fixed seed: inputs strung together
// from the target's pieces and random bytes, bounded in count and time. Longer
// runs: scripts/fuzz.
#include "FuzzTargets.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

constexpr int kInputs = 100000;
constexpr int kMilliseconds = 4000;

int countOf(const char* const* list)
{
    int n = 0;
    while (list && list[n]) ++n;
    return n;
}

// Half the inputs are strung together from pieces and random bytes (valid
// UTF-8 or not), half are seeds with a few pieces put in, cut out or changed.
std::string nextInput(std::mt19937& rng, const FuzzTargetDef& target)
{
    const int pieces = countOf(target.pieces), seeds = countOf(target.seeds);
    const auto piece = [&]() -> std::string {
        if (rng() % 5 == 0) return std::string(1, char(rng() % 256));
        return target.pieces[rng() % pieces];
    };
    std::string s;
    if (seeds == 0 || rng() % 2 == 0) {
        const int parts = int(rng() % 16);
        for (int i = 0; i < parts; ++i) s += piece();
        return s;
    }
    s = target.seeds[rng() % seeds];
    const int edits = 1 + int(rng() % 3);
    for (int i = 0; i < edits; ++i) {
        const std::size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (rng() % 3) {
        case 0: s.insert(at, piece()); break;
        case 1: s.erase(at, rng() % 4); break;
        default: if (at < s.size()) s[at] = char(rng() % 256); break;
        }
    }
    return s;
}

class Fuzz : public testing::TestWithParam<FuzzTargetDef> {};

TEST_P(Fuzz, ASeededRunFindsNothing)
{
    const FuzzTargetDef& target = GetParam();
    std::mt19937 rng(20261227);
    QElapsedTimer clock;
    clock.start();
    int inputs = 0, findings = 0;
    for (; inputs < kInputs && clock.elapsed() < kMilliseconds; ++inputs) {
        const std::string input = nextInput(rng, target);
        try {
            target.run(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        } catch (const FuzzFinding& f) {
            if (++findings <= 5) ADD_FAILURE() << f.what();
        } catch (const std::exception& e) {
            if (++findings <= 5) ADD_FAILURE() << target.name << ": unexpected exception " << e.what();
        }
    }
    std::printf("[fuzz %s] %d inputs, %d findings\n", target.name, inputs, findings);
}

std::vector<FuzzTargetDef> allTargets()
{
    std::size_t n = 0;
    const FuzzTargetDef* t = FuzzTargets(&n);
    return {t, t + n};
}

INSTANTIATE_TEST_SUITE_P(Targets, Fuzz, testing::ValuesIn(allTargets()),
                         [](const testing::TestParamInfo<FuzzTargetDef>& i) { return std::string(i.param.name); });

}  // namespace
