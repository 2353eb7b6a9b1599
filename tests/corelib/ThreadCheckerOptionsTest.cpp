// ThreadSanitizer's runtime reads the test main's options only when the test
// program exports them; without them the tool reports Qt's own hand-overs
// (its queues and pools, which it cannot see) as races.
#include <dlfcn.h>

#include <gtest/gtest.h>

TEST(ThreadCheckerOptions, TheTestProgramExportsThem)
{
    EXPECT_NE(dlsym(RTLD_DEFAULT, "__tsan_default_options"), nullptr);
}
