// The menu screens' list helper: emptying a list takes every item out in one step (the list is
// not laid out again for each item that goes) and releases each item once, from the last.
#include "game/util/ScreenKit.h"

#include "engine/display/Quad.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<int> released;
int measured = 0;

/// A list item that counts how often the list measures it and says when it is released.
class Row : public engine::Quad {
public:
    explicit Row(int id) : engine::Quad(100.f, 100.f, 0x223344), _id(id) {}
    engine::Rect getBounds(const engine::DisplayObject* space) const override {
        ++measured;
        return engine::Quad::getBounds(space);
    }
    void garbage() {
        EXPECT_EQ(parent(), nullptr) << "released while still in the list";
        released.push_back(_id);
    }

private:
    int _id;
};

} // namespace

TEST(ScreenKitList, EmptyingALongListTakesItAllOutAtOnceAndReleasesEachItemFromTheLast) {
    released.clear();
    platform::ScrollList list(1080.f, 650.f);
    list.setGap(10.f);
    const int n = 2000;
    std::vector<std::shared_ptr<engine::Quad>> plain;
    for (int i = 0; i < n; ++i)
        list.addItem(std::make_shared<Row>(i));
    plain.push_back(std::make_shared<engine::Quad>(50.f, 50.f, 0)); // not a Row: disposed
    list.addItem(plain.back());
    measured = 0;
    ScreenKit::emptyList<Row>(list);
    EXPECT_EQ(list.numItems(), 0);
    EXPECT_EQ(measured, 0) << "the list measured its items again while they went";
    ASSERT_EQ(released.size(), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(released[static_cast<std::size_t>(i)], n - 1 - i);
    EXPECT_EQ(plain.back()->parent(), nullptr);
    EXPECT_FLOAT_EQ(list.maxScroll(), 0.f);
}
