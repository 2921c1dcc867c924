/*
 * Routes the engine's draws through one process-wide source held by a pointer, after randomInt and
 * randomReal have turned away empty ranges. Installing another source destroys the previous one,
 * so a reference obtained earlier must not be kept across setRandomSource. The seeded source draws
 * from a Mersenne Twister, the scripted one pops queued values.
 */
#include "engine/base/Random.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::unique_ptr<RandomSource>& current() {
    // Built on first use and not deleted, so draws during static start-up or shutdown still find a
    // source.
    static auto* source = new std::unique_ptr<RandomSource>(std::make_unique<SeededRandom>());
    return *source;
}

}  // namespace

int SeededRandom::nextInt(int lo, int hi) {
    // The distribution requires lo <= hi; only direct callers of the source can arrive here with
    // the bounds reversed.
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(m_engine);
}

double SeededRandom::nextReal(double lo, double hi) {
    // Written as a negation so that a NaN bound also ends here.
    if (!(hi > lo)) return lo;
    double v = std::uniform_real_distribution<double>(lo, hi)(m_engine);
    // Rounding can make the distribution return hi itself, which the half-open range excludes.
    return v < hi ? v : lo;
}

int ScriptedRandom::nextInt(int lo, int hi) {
    if (m_ints.empty()) {
        std::string what = "scripted random: no integer queued for [" + std::to_string(lo) + ", " +
                           std::to_string(hi) + "]";
        writeLogText(what);
        if (onFailure) onFailure(what);
        return lo;
    }
    int v = m_ints.front();
    // The value is used up even when it is then rejected.
    m_ints.pop_front();
    if (v < lo || v > hi) {
        std::string what = "scripted random: " + std::to_string(v) + " outside [" + std::to_string(lo) +
                           ", " + std::to_string(hi) + "]";
        writeLogText(what);
        if (onFailure) onFailure(what);
        return lo;
    }
    return v;
}

double ScriptedRandom::nextReal(double lo, double hi) {
    if (m_reals.empty()) {
        std::string what = "scripted random: no real queued";
        writeLogText(what);
        if (onFailure) onFailure(what);
        return lo;
    }
    double v = m_reals.front();
    m_reals.pop_front();
    // [2, 2) accepts 2 and rejects 3; a NaN fails each comparison and is rejected too.
    if (!(v >= lo && (v < hi || (v == lo && !(hi > lo))))) {
        std::string what = "scripted random: " + std::to_string(v) + " outside [" + std::to_string(lo) +
                           ", " + std::to_string(hi) + ")";
        writeLogText(what);
        if (onFailure) onFailure(what);
        return lo;
    }
    return v;
}

RandomSource& setRandomSource(std::unique_ptr<RandomSource> source) {
    current() = source ? std::move(source) : std::make_unique<SeededRandom>();
    return *current();
}

RandomSource& randomSource() { return *current(); }

int randomInt(int lo, int hi) {
    if (hi < lo) {
        // Nothing lies in [lo, hi]: no draw is made (a script keeps its values), and lo comes back.
        writeLog("engine: random integer from the empty range [%d, %d] refused", lo, hi);
        return lo;
    }
    return current()->nextInt(lo, hi);
}

double randomReal(double lo, double hi) {
    if (!(hi >= lo)) {
        writeLog("engine: random number from the empty range [%g, %g) refused", lo, hi);
        return lo;
    }
    // [lo, lo) holds only its bound.
    if (hi == lo) return lo;
    return current()->nextReal(lo, hi);
}

}  // namespace engine
