/*
 * Checks the objects of the language and their descriptors: what they answer, and who deletes
 * what. An object owns its descriptor, and a custom object also owns its members, so one delete
 * through an interface pointer has to release the whole tree. A descriptor that counts its
 * deletions makes this visible.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/BasicObject.h"
#include "model/CustomObject.h"
#include "model/LanguageField.h"

namespace {

// Counts its own deletions, to show who deletes a descriptor.
class CountedField : public LanguageField {
public:
    // Keeps a reference to the test's counter, which must therefore outlive the descriptor.
    CountedField(int32_t dataType, int& deletions) : LanguageField(dataType), deletions(deletions) {}
    ~CountedField() override { ++deletions; }

private:
    int& deletions;
};

// The constructor argument chooses the kind: a text makes kind 0 with that name, a number makes
// kind 1 with an empty name and that data type.
TEST(LanguageFieldTest, NamedObjectAndValueDescriptors)
{
    LanguageField named("lamp");
    EXPECT_EQ(named.GetKind(), 0);
    EXPECT_EQ(named.GetName(), "lamp");
    EXPECT_EQ(named.GetFirstFlag(), 0);
    EXPECT_EQ(named.GetSecondFlag(), 0);

    LanguageField value(7);
    EXPECT_EQ(value.GetKind(), 1);
    EXPECT_EQ(value.GetName(), "");
    EXPECT_EQ(value.GetDataType(), 7);
    EXPECT_EQ(value.GetFirstFlag(), 0);
    EXPECT_EQ(value.GetSecondFlag(), 0);

    value.SetSecondFlag(1);
    value.SetDataType(14);
    EXPECT_EQ(value.GetSecondFlag(), 1);
    EXPECT_EQ(value.GetDataType(), 14);
}

TEST(LanguageObjectTest, SetNameWithItsOwnNameLeavesItUnchanged)
{
    LanguageObject object("温度", new LanguageField("温度"));
    object.SetName(object.GetName());
    EXPECT_EQ(object.GetName(), "温度");
    // A different name shows that the setter does write, so the unchanged name above is no
    // accident.
    object.SetName("湿度");
    EXPECT_EQ(object.GetName(), "湿度");
}

TEST(LanguageObjectTest, ObjectWithoutDescriptor)
{
    LanguageObject object("x", nullptr);
    EXPECT_EQ(object.GetField(), nullptr);
}

TEST(BasicObjectTest, InterfacePartAnswersLikeTheObject)
{
    int deletions = 0;
    auto* field = new CountedField(7, deletions);
    auto* object = new BasicObject("a.b", field, nullptr);
    IBasicObject* part = object;
    EXPECT_EQ(part->GetVariableId(), 0);
    EXPECT_EQ(part->GetName(), "a.b");
    EXPECT_EQ(part->GetField(), field);
    EXPECT_EQ(part->GetValue(), nullptr);

    object->SetVariableId(12);
    part->SetName("c");
    EXPECT_EQ(part->GetVariableId(), 12);
    // Read through the other base, to show that both parts share one name.
    EXPECT_EQ(static_cast<LanguageObject*>(object)->GetName(), "c");

    // Deleting the interface part must run the whole object's destructor, and release the
    // descriptor exactly once.
    delete part;
    EXPECT_EQ(deletions, 1);
}

TEST(CustomObjectTest, DeletingThroughTheInterfaceDeletesEveryMember)
{
    int deletions = 0;
    ICustomObject::Members members;
    for (const char* name : {"b", "a", "c"}) {
        // Converted to the interface pointer before it goes into the map, which holds that type.
        IBasicObject* member = new BasicObject(name, new CountedField(14, deletions), nullptr);
        members[name] = member;
    }
    ICustomObject* object = new CustomObject("group", new CountedField(0, deletions), std::move(members));
    EXPECT_EQ(object->GetName(), "group");

    std::string names;
    // The map runs in key order, so b, a, c come out as a, b, c.
    for (const auto& [name, member] : object->GetMembers()) {
        names += name + "=" + member->GetName() + " ";
        EXPECT_EQ(member->GetField()->GetDataType(), 14);
    }
    EXPECT_EQ(names, "a=a b=b c=c ");

    // The sanitizers report a member or descriptor that is not deleted.
    delete object;
    // Three member descriptors and the group's own.
    EXPECT_EQ(deletions, 4);
}

TEST(CustomObjectTest, MembersCanBeLookedUpAndAdded)
{
    std::unique_ptr<ICustomObject> object(
        new CustomObject("group", new LanguageField("group"), ICustomObject::Members{}));
    // Written into the object's own map, so the object now deletes this member as well.
    object->GetMembers()["x"] = static_cast<IBasicObject*>(new BasicObject("x", nullptr, nullptr));
    ASSERT_EQ(object->GetMembers().count("x"), 1u);
    EXPECT_EQ(object->GetMembers().at("x")->GetName(), "x");
}

}  // namespace
