// Text items handed out again: as new as a new one but for their lists' room, kept up to a
// bound, given back from any thread, and safe to drop after the pool's owner is gone.
#include "engine/gtTextItemPool.h"

#include <gtest/gtest.h>
#include <thread>

using namespace lumatype;

namespace {

// Every field a text item of a recorded page has, set to something a new item has not.
void fill(TgtTextItem& item)
{
    item.X = 3;
    item.Y = 4;
    item.Lines = { u"a line longer than a short string – строка" };
    item.Angle = 90;
    item.Font.name = "Courier New";
    item.Font.weight = 700;
    item.Font.italic = true;
    item.Font.color = 0x123456;
    item.Brush.style = BS_NULL;
    item.TextEffects.TextRise = TgtTextRise::trSuperscript;
    item.HasClipRect = true;
    item.ClipRect = { 1, 2, 3, 4 };
    item.Alignment = 2;
    item.FromMetafile = true;
    item.CharAdvances.assign(64, 7.5);
    item.MeasuredExtent = Size { 10, 20 };
    item.RightToLeft = true;
}

void expectNew(const TgtTextItem& item)
{
    const TgtTextItem fresh;
    EXPECT_EQ(item.X, fresh.X);
    EXPECT_EQ(item.Y, fresh.Y);
    EXPECT_TRUE(item.Lines.empty());
    EXPECT_EQ(item.Angle, fresh.Angle);
    EXPECT_TRUE(item.Font == fresh.Font);
    EXPECT_EQ(item.Brush.style, fresh.Brush.style);
    EXPECT_EQ(item.Brush.color, fresh.Brush.color);
    EXPECT_TRUE(item.TextEffects == fresh.TextEffects);
    EXPECT_EQ(item.HasClipRect, fresh.HasClipRect);
    EXPECT_EQ(item.ClipRect.left, fresh.ClipRect.left);
    EXPECT_EQ(item.ClipRect.bottom, fresh.ClipRect.bottom);
    EXPECT_EQ(item.Alignment, fresh.Alignment);
    EXPECT_EQ(item.FromMetafile, fresh.FromMetafile);
    EXPECT_TRUE(item.CharAdvances.empty());
    EXPECT_FALSE(item.MeasuredExtent.has_value());
    EXPECT_EQ(item.RightToLeft, fresh.RightToLeft);
}

}  // namespace

TEST(TextItemPool, AnItemGivenBackComesOutNewWithItsRoom)
{
    auto pool = TgtTextItemPool::Make();
    const TgtTextItem* address = nullptr;
    {
        std::shared_ptr<TgtTextItem> item = pool->Take();
        expectNew(*item);
        fill(*item);
        address = item.get();
    }
    EXPECT_EQ(pool->Kept(), 1u);
    std::shared_ptr<TgtTextItem> again = pool->Take();
    EXPECT_EQ(again.get(), address);
    expectNew(*again);
    EXPECT_GE(again->CharAdvances.capacity(), 64u);
    EXPECT_GE(again->Lines.capacity(), 1u);
    EXPECT_EQ(pool->Kept(), 0u);
}

TEST(TextItemPool, KeepsAtMostItsBoundAndTakesItemsBackFromAnyThread)
{
    auto pool = TgtTextItemPool::Make();
    std::vector<std::shared_ptr<TgtTextItem>> items;
    for (std::size_t i = 0; i < TgtTextItemPool::kMostKept + 10; ++i) {
        items.push_back(pool->Take());
        fill(*items.back());
    }
    std::thread other([moved = std::move(items)]() mutable { moved.clear(); });
    other.join();
    EXPECT_EQ(pool->Kept(), TgtTextItemPool::kMostKept);
    expectNew(*pool->Take());
}

TEST(TextItemPool, ItemsOutliveTheirPoolsOwner)
{
    std::shared_ptr<TgtTextItem> item;
    {
        auto pool = TgtTextItemPool::Make();
        item = pool->Take();
        fill(*item);
    }
    EXPECT_EQ(item->Angle, 90);
    item.reset();  // the pool goes with its last item
}
