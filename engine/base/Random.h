#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace engine {

// Source behind the engine's shared generator; tests install a scripted or seeded one.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int nextInt(int lo, int hi) = 0;           // closed [lo, hi]
    virtual double nextReal(double lo, double hi) = 0;  // [lo, hi)
};

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed = std::random_device{}()) : m_engine(seed) {}
    int nextInt(int lo, int hi) override;
    double nextReal(double lo, double hi) override;

private:
    std::mt19937 m_engine;
};

// Hands out queued values in order. A draw from an empty queue, or a queued value outside the
// asked range, is reported through onFailure (the harness fails the test) and gives lo.
class ScriptedRandom : public RandomSource {
public:
    void pushInt(int v) { m_ints.push_back(v); }
    void pushReal(double v) { m_reals.push_back(v); }
    int nextInt(int lo, int hi) override;
    double nextReal(double lo, double hi) override;
    bool empty() const { return m_ints.empty() && m_reals.empty(); }
    std::function<void(const std::string&)> onFailure;

private:
    std::deque<int> m_ints;
    std::deque<double> m_reals;
};

// Installs the shared source (null restores a freshly seeded one). Returns the installed source.
RandomSource& setRandomSource(std::unique_ptr<RandomSource> source);
RandomSource& randomSource();

// Uniform in [lo, hi]. An empty range (hi < lo) is refused with a log line and gives lo, without
// a draw: the caller checks its range (a list of no fish has no index to draw).
int randomInt(int lo, int hi);
// Uniform in [lo, hi); lo when hi equals lo; an empty range (hi < lo, or not a number) is refused
// with a log line and gives lo, without a draw.
double randomReal(double lo, double hi);

}  // namespace engine
