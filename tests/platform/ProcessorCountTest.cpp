#include "platform/ProcessorCount.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace
{
// Restores the process's affinity mask when a test ends.
class ProcessorCountTest : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = sched_getaffinity(0, sizeof m_mask, &m_mask) == 0; }
    void TearDown() override
    {
        if (m_saved)
            sched_setaffinity(0, sizeof m_mask, &m_mask);
    }

    cpu_set_t m_mask;
    bool m_saved = false;
};
} // namespace

TEST_F(ProcessorCountTest, CountsTheAffinityMaskNotTheMachine)
{
    ASSERT_TRUE(m_saved);
    EXPECT_EQ(CProcessorCount::Usable(), CPU_COUNT(&m_mask));

    // Limited to the first processor it may use, the process counts one.
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &m_mask))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(0, sched_setaffinity(0, sizeof one, &one));
    EXPECT_EQ(1, CProcessorCount::Usable());
}
