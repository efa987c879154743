/*
 * Checks how the candidates of a word are narrowed to the objects related to a statement. The
 * random test builds CandidateObjects and RelatedObjects next to plain lists of the same content
 * and compares RelatedPositions with WalkEveryCandidate, a slow but obvious search. Two fixed
 * tests cover a candidate added after a first question and the order of the related names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/ObjectData.h"
#include "store/CandidateObjects.h"
#include "store/RelatedObjects.h"

namespace {

// The candidates whose object is related, found by walking every candidate
// and every related name.
std::vector<std::size_t> WalkEveryCandidate(const std::vector<const ObjectData*>& objects,
                                            const std::vector<std::string>& related)
{
    std::vector<std::size_t> positions;
    for (std::size_t position = 0; position < objects.size(); ++position) {
        const ObjectData* object = objects[position];
        if (object != nullptr && std::find(related.begin(), related.end(), object->objectName) != related.end())
            positions.push_back(position);
    }
    return positions;
}

// Random candidate lists (objects of shared names, unknown objects, one
// object for several candidates) against random relation rows (names
// repeated, names of no candidate), shorter and longer than the candidates.
TEST(CandidateObjects, FindsTheRelatedCandidatesThatAWalkOverEveryCandidateFinds)
{
    // Twelve objects share nine names: objects 9, 10 and 11 are again "o0", "o1" and "o2". The
    // candidates point into this vector, so it must not grow later.
    std::vector<ObjectData> pool(12);
    for (std::size_t i = 0; i < pool.size(); ++i)
        pool[i].objectName = "o" + std::to_string(i % 9);
    // The fixed seed gives the same numbers on each run, so the round printed on failure can be
    // found again.
    std::mt19937 random(47);
    for (int round = 0; round < 2000; ++round) {
        CandidateObjects candidates;
        std::vector<const ObjectData*> objects;
        const std::size_t count = random() % 24;
        for (std::size_t i = 0; i < count; ++i) {
            const ObjectData* object = random() % 12 == 0 ? nullptr : &pool[random() % pool.size()];
            candidates.Add(object);
            objects.push_back(object);
        }
        RelatedObjects related;
        std::vector<std::string> written;
        const std::size_t relatedCount = 1 + random() % 24;
        for (std::size_t i = 0; i < relatedCount; ++i) {
            // Names run to "o13" while the pool ends at "o8", so some rows name no candidate.
            written.push_back("o" + std::to_string(random() % 14));
            related.Add(written.back());
        }
        const std::vector<std::size_t> expected = WalkEveryCandidate(objects, written);
        const int32_t logicNo = static_cast<int32_t>(random() % 3);
        ASSERT_EQ(candidates.RelatedPositions(logicNo, related), expected) << "round " << round;
        // Asked again for the statement, as its next word does.
        ASSERT_EQ(candidates.RelatedPositions(logicNo, related), expected) << "round " << round;
        EXPECT_EQ(candidates.Size(), objects.size());
        EXPECT_EQ(candidates.HasUnknownObject(), std::count(objects.begin(), objects.end(), nullptr) != 0);
        // The expected positions never hold a null object, so the pointer may be followed here.
        for (const std::size_t position : expected)
            EXPECT_EQ(candidates.ObjectName(position), objects[position]->objectName);
    }
}

// Both questions are for statement 7. The first finds nothing, as "sensor" is not related; after
// Add the lamp at position 1 must appear, so an answer remembered for a statement may not outlive
// a new candidate.
TEST(CandidateObjects, ACandidateAddedLaterCountsForAStatementAskedBefore)
{
    ObjectData lamp;
    lamp.objectName = "lamp";
    ObjectData sensor;
    sensor.objectName = "sensor";
    RelatedObjects related;
    related.Add("lamp");
    CandidateObjects candidates;
    candidates.Add(&sensor);
    EXPECT_TRUE(candidates.RelatedPositions(7, related).empty());
    candidates.Add(&lamp);
    EXPECT_EQ(candidates.RelatedPositions(7, related), (std::vector<std::size_t>{1}));
}

TEST(RelatedObjects, KeepsEachNameOnceInTheOrderFirstWritten)
{
    RelatedObjects related;
    for (const char* name : {"b", "a", "b", "c", "a"})
        related.Add(name);
    EXPECT_EQ(related.Names(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_TRUE(related.Has("c"));
    EXPECT_FALSE(related.Has("d"));
}

}  // namespace
