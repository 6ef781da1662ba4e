/*
 * Tests TTypedList ownership and ordering with Tracked objects. Each Tracked adds its id to the
 * fixture's alive set when built and removes it when destroyed, so a test can read which objects a
 * list freed. Objects a list must not free go into leftovers, and the fixture deletes them after
 * the test.
 */
#include "foundation/TypedList.h"
#include <gtest/gtest.h>

#include <set>

namespace {

// Records in a set of its test whether it is still alive.
class Tracked {
public:
    Tracked(std::set<int> &alive, int id) : m_alive(alive), m_id(id) { m_alive.insert(id); }
    virtual ~Tracked() { m_alive.erase(m_id); }
    int id() const { return m_id; }

private:
    std::set<int> &m_alive;
    int m_id;
};

class TypedListTest : public ::testing::Test {
protected:
    // Items that no list owns at the end of a test are freed here.
    ~TypedListTest() override
    {
        for (Tracked *t : leftovers)
            delete t;
    }
    Tracked *make(int id) { return new Tracked(alive, id); }
    // Builds an object and keeps it in leftovers, so a list made with false can hold it without
    // leaking.
    Tracked *spare(int id) { return leftovers.emplace_back(make(id)); }

    std::set<int> alive;
    std::vector<Tracked *> leftovers;
};

TEST_F(TypedListTest, OwningListDestroysItemsOnClearSkippingNulls)
{
    TTypedList<Tracked> list(true);
    list.Add(std::make_unique<Tracked>(alive, 1));
    // Add returns the new slot's index, here 1, and accepts a null slot; Clear then destroys only
    // the two real objects.
    EXPECT_EQ(list.Add(nullptr), 1);
    list.Add(std::make_unique<Tracked>(alive, 3));
    list.Clear();
    EXPECT_TRUE(alive.empty());
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(TypedListTest, OwningListDestroysItemsWhenDestroyed)
{
    {
        TTypedList<Tracked> list(true);
        list.Add(std::make_unique<Tracked>(alive, 1));
        list.Add(std::make_unique<Tracked>(alive, 2));
    }
    EXPECT_TRUE(alive.empty());
}

TEST_F(TypedListTest, ListThatOwnsNothingLeavesItemsAlive)
{
    {
        TTypedList<Tracked> list(false);
        list.Add(spare(1));
        list.Add(spare(2));
        list.Clear();
        EXPECT_EQ(list.Count(), 0);
        list.Add(spare(3));
    }
    EXPECT_EQ(alive, (std::set<int>{1, 2, 3}));
}

TEST_F(TypedListTest, ReplacingDeletingOrRemovingHandsTheObjectBack)
{
    TTypedList<Tracked> list(true);
    Tracked *first = make(1);
    Tracked *second = make(2);
    list.Add(first);
    list.Add(second);

    // SetItem and Delete do not destroy the objects they displace, so the test passes first and
    // second to leftovers; only id 3 stays in the list.
    list.SetItem(0, make(3));
    leftovers.push_back(first);
    list.Delete(1);
    leftovers.push_back(second);
    EXPECT_EQ(alive, (std::set<int>{1, 2, 3}));

    Tracked *fourth = make(4);
    list.Add(fourth);
    EXPECT_EQ(list.Remove(fourth), 1);
    leftovers.push_back(fourth);
    // Once fourth has left the list, Remove finds nothing and gives -1.
    EXPECT_EQ(list.Remove(fourth), -1);

    // Clear destroys only id 3, the one object still in the list.
    list.Clear();
    EXPECT_EQ(alive, (std::set<int>{1, 2, 4}));
}

TEST_F(TypedListTest, IndexOutsideTheListIsAnError)
{
    TTypedList<Tracked> list(true);
    list.Add(std::make_unique<Tracked>(alive, 1));
    EXPECT_EQ(list.Items(0)->id(), 1);
    EXPECT_THROW(list.Items(1), std::out_of_range);
    EXPECT_THROW(list.Items(-1), std::out_of_range);
    EXPECT_THROW(list.SetItem(1, nullptr), std::out_of_range);
    EXPECT_THROW(list.Delete(1), std::out_of_range);
}

TEST_F(TypedListTest, MovesSortsAndSearchesByPointer)
{
    TTypedList<Tracked> list(true);
    for (int id : {3, 1, 2})
        list.Add(std::make_unique<Tracked>(alive, id));
    Tracked *one = list.Items(1);
    // The comparator works as a three-way compare, returning negative, zero or positive. Sorting
    // [3,1,2] gives [1,2,3], so the object with id 1 moves to index 0.
    list.Sort([](Tracked *a, Tracked *b) { return a->id() - b->id(); });
    EXPECT_EQ(list.IndexOf(one), 0);
    // Move(0,2) turns [1,2,3] into [2,3,1]; Exchange(0,1) then gives [3,2,1].
    list.Move(0, 2);
    list.Exchange(0, 1);
    std::vector<int> ids;
    for (Tracked *t : list)
        ids.push_back(t->id());
    EXPECT_EQ(ids, (std::vector<int>{3, 2, 1}));
    // Inserting at index Count appends. The null slot raises Count to 4 but builds no Tracked, so
    // alive still holds 3.
    list.Insert(3, nullptr);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(alive.size(), 3u);
}

} // namespace
