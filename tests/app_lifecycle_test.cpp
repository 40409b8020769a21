// The real jfont-demo, end to end and headless.
#include "support/run_demo.h"

#include <gtest/gtest.h>

namespace {

TEST(Lifecycle, EndsWithStatus0AfterAWindowClose)
{
    const test::DemoRun run = test::run_demo({"JFONT_PROBE_EVENTS=0"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.count("present"), 1);
    EXPECT_EQ(run.count("quit"), 1);
}

} // namespace
