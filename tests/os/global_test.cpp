#include <norvane/os/global.h>

#include <gtest/gtest.h>

namespace {

TEST(GlobalBlock, LocksOnce)
{
    NGlobal block;
    EXPECT_EQ(block.Lock(), nullptr);
    ASSERT_TRUE(block.AllocMoveableHandle(16));
    EXPECT_EQ(block.GetAllocFlags(), 0x42u);

    EXPECT_EQ(block.Lock(), block.Lock());
    EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 1u);
    EXPECT_FALSE(block.Unlock());
    EXPECT_FALSE(block.IsLocked());
    EXPECT_TRUE(block.Unlock());

    const HGLOBAL handle = block;
    block.Lock();
    EXPECT_EQ(block.Free(), nullptr);
    EXPECT_EQ(GlobalFlags(handle), UINT{GMEM_INVALID_HANDLE});
    EXPECT_EQ(block.GetAllocBytes(), 0u);
}

TEST(GlobalBlock, SurvivesAFailedResizeAndFollowsAMove)
{
    NGlobal block;
    const HGLOBAL handle = block.AllocMoveableHandle(16);
    lstrcpyA(static_cast<char*>(block.Lock()), "kept");

    EXPECT_EQ(block.ReAlloc(0xF0000000), nullptr);
    EXPECT_EQ(static_cast<void*>(block), handle);
    EXPECT_EQ(block.GetAllocBytes(), 16u);

    ASSERT_TRUE(block.ReAlloc(4'000'000));
    EXPECT_EQ(block.GetAllocBytes(), 4'000'000u);
    ASSERT_EQ(block.Lock(), GlobalLock(block));
    EXPECT_STREQ(static_cast<char*>(block.Lock()), "kept");
    EXPECT_TRUE(block.Unlock());
    GlobalUnlock(block);

    EXPECT_EQ(block.Alloc(0xF0000000, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(block.GetAllocBytes() + block.GetAllocFlags(), 0u);
}

TEST(GlobalBlock, ForgetsTheLockOfABlockThatItGaveAway)
{
    NGlobal giver, taker;
    giver.AllocMoveableHandle(16);
    void* const address = giver.Lock();
    taker.Attach(giver.Detach());
    taker.Attach(taker);

    giver.AllocMoveableHandle(16);
    EXPECT_NE(giver.Lock(), address);
    EXPECT_EQ(taker.Lock(), address);
}

} // namespace
