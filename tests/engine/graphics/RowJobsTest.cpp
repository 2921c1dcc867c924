#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "engine/graphics/RowJobs.h"

namespace {

using engine::RowJobs;

constexpr int kRows = 200;  // several bands, the last one short

// Jobs over overlapping row ranges, each leaving its number on every row it is given: each row
// must list exactly the jobs over it, in the order they were added, whatever the threads.
TEST(RowJobsTest, EveryRowGetsItsJobsOnceInTheOrderTheyCameOnAnyNumberOfThreads) {
    struct Range {
        int y0, y1;
    };
    const std::vector<Range> ranges = {{0, 200}, {10, 11}, {31, 33}, {0, 32},  {32, 64},   {150, 400},
                                       {-5, 3},  {60, 60}, {64, 65}, {5, 195}, {199, 200}, {90, 91}};
    for (int threads : {1, 2, 3, 7}) {
        RowJobs jobs;
        jobs.setThreads(threads);
        EXPECT_EQ(jobs.threads(), threads);
        std::vector<std::vector<int>> seen(kRows + 200);
        std::vector<std::atomic<int>> calls(ranges.size());
        for (int repeat = 0; repeat < 3; ++repeat) {  // the same jobs, run again
            for (auto& row : seen) row.clear();
            for (std::size_t i = 0; i < ranges.size(); ++i) {
                const int y0 = std::max(0, ranges[i].y0);
                jobs.add(y0, ranges[i].y1,
                         [&seen, &calls, i, y0, y1 = ranges[i].y1](int a, int b, RowJobs::Scratch& s) {
                             ASSERT_LE(y0, a);
                             ASSERT_LE(a, b);
                             ASSERT_LE(b, y1);
                             // Scratch rows are the thread's own: written whole, read back unchanged.
                             std::uint32_t* mine = s.rowA(64);
                             for (int k = 0; k < 64; ++k) mine[k] = static_cast<std::uint32_t>(i * 1000 + k);
                             for (int y = a; y < b; ++y) seen[std::size_t(y)].push_back(static_cast<int>(i));
                             for (int k = 0; k < 64; ++k) ASSERT_EQ(mine[k], i * 1000 + k);
                             ++calls[i];  // counted, not checked: how rows are split is the runner's own
                         });
            }
            EXPECT_FALSE(jobs.empty());
            jobs.run();
            EXPECT_TRUE(jobs.empty());
            for (int y = 0; y < kRows + 200; ++y) {
                std::vector<int> want;
                for (std::size_t i = 0; i < ranges.size(); ++i)
                    if (std::max(0, ranges[i].y0) <= y && y < ranges[i].y1)
                        want.push_back(static_cast<int>(i));
                ASSERT_EQ(seen[std::size_t(y)], want) << "row " << y << ", " << threads << " threads";
            }
        }
        EXPECT_EQ(calls[7], 0) << "an empty range is no job";
    }
}

// Behind a barrier a job reads rows around its own that other bands wrote; before one, it writes
// what the next frame's jobs read, so nothing is late or early.
TEST(RowJobsTest, JobsAfterABarrierSeeEveryRowTheJobsBeforeItWrote) {
    for (int threads : {1, 4}) {
        RowJobs jobs;
        jobs.setThreads(threads);
        std::vector<int> picture(kRows, 0), out(kRows, 0);
        for (int frame = 1; frame <= 4; ++frame) {
            jobs.add(0, kRows, [&picture, frame](int a, int b, RowJobs::Scratch&) {
                for (int y = a; y < b; ++y) picture[std::size_t(y)] = frame * 1000 + y;
            });
            jobs.barrier();
            jobs.barrier();  // twice is once
            // Each row sums the picture's rows within 40 of it: across two bands either way.
            jobs.add(0, kRows, [&picture, &out](int a, int b, RowJobs::Scratch&) {
                for (int y = a; y < b; ++y) {
                    int sum = 0;
                    for (int k = std::max(0, y - 40); k < std::min(kRows, y + 41); ++k)
                        sum += picture[std::size_t(k)];
                    out[std::size_t(y)] = sum;
                }
            });
            jobs.barrier();
            // The picture cleared once every row has read it.
            jobs.add(0, kRows, [&picture](int a, int b, RowJobs::Scratch&) {
                for (int y = a; y < b; ++y) picture[std::size_t(y)] = 0;
            });
            jobs.run();
            for (int y = 0; y < kRows; ++y) {
                int want = 0;
                for (int k = std::max(0, y - 40); k < std::min(kRows, y + 41); ++k) want += frame * 1000 + k;
                ASSERT_EQ(out[std::size_t(y)], want) << "row " << y << ", frame " << frame << ", " << threads;
                ASSERT_EQ(picture[std::size_t(y)], 0);
            }
        }
    }
}

TEST(RowJobsTest, ChangingTheThreadsFirstDoesWhatIsWaiting) {
    RowJobs jobs;
    std::vector<int> rows(kRows, 0);
    auto mark = [&rows](int a, int b, RowJobs::Scratch&) {
        for (int y = a; y < b; ++y) ++rows[std::size_t(y)];
    };
    jobs.add(0, kRows, mark);
    jobs.setThreads(5);
    EXPECT_TRUE(jobs.empty());
    jobs.add(0, kRows, mark);
    jobs.setThreads(0);  // at least one
    EXPECT_EQ(jobs.threads(), 1);
    jobs.add(0, kRows, mark);
    jobs.run();
    for (int y = 0; y < kRows; ++y) ASSERT_EQ(rows[std::size_t(y)], 3) << y;
    jobs.run();  // nothing left: nothing done
    for (int y = 0; y < kRows; ++y) ASSERT_EQ(rows[std::size_t(y)], 3) << y;
}

}  // namespace
