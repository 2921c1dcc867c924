#pragma once

#include <cstdint>
#include <mutex>
#include <string>

namespace server {

// The instants the server's clock can stand at: the four-digit years of its timestamps. A clock set
// or moved past them stays at the edge.
constexpr int64_t kEarliestMs = -62167219200000;  // 0000-01-01 00:00:00.000
constexpr int64_t kLatestMs = 253402300799999;    // 9999-12-31 23:59:59.999

// The server clock, in milliseconds. It drives every timestamp written and session expiry.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t nowMs() const = 0;
};

// UTC plus a configured offset, so that "today" is the operator's day.
class SystemClock : public Clock {
public:
    explicit SystemClock(int64_t offsetMs = 0) : m_offsetMs(offsetMs) {}
    int64_t nowMs() const override;

private:
    int64_t m_offsetMs;
};

// A clock that moves only when told; tests share it with the client's device clock.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t startMs = 0) : m_nowMs(startMs) {}
    int64_t nowMs() const override;
    void set(int64_t ms);
    void advance(int64_t ms);

private:
    mutable std::mutex m_mutex;
    int64_t m_nowMs;
};

// The system clock with the offset until a test sets it: then it stands at what it was set to and
// moves only when advanced (the server with its test endpoints).
class SettableClock : public Clock {
public:
    explicit SettableClock(int64_t offsetMs = 0) : m_system(offsetMs) {}
    int64_t nowMs() const override;
    void set(int64_t ms);
    // Moves a set clock on; a clock that follows the system gets a further offset.
    void advance(int64_t ms);
    // Follows the system clock again, with its first offset.
    void follow();

private:
    SystemClock m_system;
    mutable std::mutex m_mutex;
    bool m_manual = false;
    int64_t m_nowMs = 0;
    int64_t m_shiftMs = 0;
};

// "YYYY-MM-DD HH:MM:SS.mmm": 23 characters at fixed positions, no time zone (the client reads the
// fields by position).
std::string formatTimestamp(int64_t ms);
// The inverse for "YYYY-MM-DD HH:MM:SS[.mmm]", digits at every digit position and a day its month has;
// false on anything else.
bool parseTimestamp(const std::string& text, int64_t& ms);

// Calendar arithmetic on the server clock (which already carries the operator's offset, so these
// are the operator's days): the date of an instant and the instant a date's day starts.
struct CivilDate {
    int64_t year = 1970;
    int64_t month = 1;
    int64_t day = 1;
};
CivilDate civilDateOf(int64_t ms);
int64_t startOfDay(const CivilDate& date);
// 0 Monday ... 6 Sunday.
int weekdayOf(int64_t ms);

}  // namespace server
