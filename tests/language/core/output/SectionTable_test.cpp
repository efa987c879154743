/*
 * Checks that the section table keeps its sections sorted by id, whatever the order they are added
 * in, and accepts an empty section. Adding the same bytes twice under one id is harmless, while
 * different bytes are logged as an error and the first ones stay.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Messages.h"
#include "output/MediaSections.h"
#include "output/SectionTable.h"

namespace {

TEST(SectionTable, StoresEachIdOnceInIdOrder)
{
    QuietLog log;
    SectionTable sections(&log);
    sections.AddSection(SectionIds::PlanarTableIndex, {1});
    sections.AddSection(SectionIds::Variable, {});
    sections.AddSection(SectionIds::LogicData, {2, 3});
    sections.AddSection(SectionIds::LogicData, {2, 3});
    EXPECT_FALSE(log.HasError());
    std::vector<int> ids;
    for (const auto& section : sections.GetSections())
        ids.push_back(section.first);
    EXPECT_EQ(ids, (std::vector<int>{2, 7, 18}));
    EXPECT_EQ(sections.GetSections().at(SectionIds::LogicData), (std::vector<unsigned char>{2, 3}));
}

TEST(SectionTable, OtherBytesUnderAStoredIdAreAnInternalError)
{
    QuietLog log;
    SectionTable sections(&log);
    sections.AddSection(SectionIds::Event, {1, 2});
    // The new bytes are a shorter start of the stored ones, which still counts as different.
    sections.AddSection(SectionIds::Event, {1});
    ExpectOnlyError(log, {10000, "编译器内部错误：SectionTable::AddSection！段{4}已存有不同的数据", {}});
    EXPECT_EQ(sections.GetSections().at(SectionIds::Event), (std::vector<unsigned char>{1, 2}));
}

}  // namespace
