/*
 * Drives Data, the store for variables, functions, custom objects and the compile log, through its
 * adders, its look-ups and the maps it hands out. Some tests file entries through AddVariable,
 * AddFunction or AddCustomObject, others write straight into the maps, and the look-ups by name
 * have to agree with both. Refusals are judged by the return value, by the maps staying as they
 * were and by the message left in the log. Pointers put into the maps belong to the store from
 * then on and are deleted with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Messages.h"
#include "model/BasicData.h"
#include "model/BasicObject.h"
#include "model/CFunction.h"
#include "model/DataTypeFunctions.h"
#include "model/ICustomObject.h"
#include "model/Logic.h"
#include "store/Data.h"
#include "store/MidVariable.h"

namespace {

// Counts its own deletions.
class CountedVariable : public MidVariable {
public:
    // Short and full name are the same text, so both look-ups by name find it. The counter is held
    // by reference and must outlive the variable.
    CountedVariable(int32_t variableId, const std::string& variableName, int& deletions) : m_deletions(deletions)
    {
        id = variableId;
        name = variableName;
        fullName = variableName;
    }
    ~CountedVariable() override { ++m_deletions; }

private:
    int& m_deletions;
};

class DataTest : public ::testing::Test {
protected:
    // Without an output callback the messages are still kept in the log, where the tests read
    // them.
    DataTest() { log().SetOutputCallback(nullptr); }

    LanguageDebug& log() { return *data.GetLanguageDebug(); }

    // Every variable made here has the key "k"; keys need not differ, as x and y are both accepted
    // in the first test.
    bool AddInt32(int objectId, const std::string& name, const std::string& defaultValue = "0")
    {
        return data.AddVariable(objectId, name, "k", 0, DataTypeInt32, "", defaultValue);
    }

    // Goes round AddVariable: the id is the caller's choice, nothing is checked and no value
    // object is made. Use an id that is still free, because the assignment would overwrite an
    // older pointer without deleting it.
    void Register(int32_t id, const std::string& name)
    {
        data.GetVariables()[id] = new CountedVariable(id, name, deletions);
    }

    // Must stay declared before data: members are destroyed in reverse order, so the counter is
    // still alive when the store deletes the variables that increment it.
    int deletions = 0;
    Data data;
};

TEST_F(DataTest, AddVariableNumbersAfterTheLargestIdAndFilesTheValueObject)
{
    // In an empty store the first id given out is 1.
    ASSERT_TRUE(AddInt32(-1, "x", "5"));
    IMidVariable* x = data.GetVariableById(1);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->GetObjectId(), -1);
    EXPECT_EQ(x->GetClassId(), -1);
    EXPECT_EQ(x->GetFullName(), "x");
    EXPECT_EQ(x->GetKey(), "k");
    EXPECT_EQ(static_cast<MidVariable*>(x)->GetDefaultValue().GetInt32(), 5);
    // Adding a variable also files a value object under its full name, tied to the variable by id
    // and already holding the converted default, here 5.
    BasicObject* value = data.GetNamedObjects().at("x");
    EXPECT_EQ(value->GetVariableId(), 1);
    EXPECT_EQ(value->GetValue()->GetInt32(), 5);
    EXPECT_EQ(value->GetField()->GetDataType(), DataTypeInt32);

    // The ids are now 1, 7 and 3. The next one is 7 + 1 = 8; counting the entries or following the
    // last one filed would both give 4.
    Register(7, "seven");
    Register(3, "three");
    ASSERT_TRUE(AddInt32(-2, "y"));
    EXPECT_NE(data.GetVariableById(8), nullptr);
    EXPECT_TRUE(log().GetMessages().empty());
}

TEST_F(DataTest, AddVariableStartsAtOneWhenEveryIdIsNegative)
{
    // The largest id is -5, and one more would be -4, but numbering of added variables does not go
    // below 1.
    Register(-5, "constant");
    ASSERT_TRUE(AddInt32(-1, "x"));
    EXPECT_NE(data.GetVariableById(1), nullptr);
}

TEST_F(DataTest, AddVariableRefusesOtherOwnersSilentlyAndRepeatedNamesWithAMessage)
{
    // Owners -1 and -2 are accepted; 5 and -3 are turned away without a message and leave both
    // maps empty.
    EXPECT_FALSE(AddInt32(5, "x"));
    EXPECT_FALSE(AddInt32(-3, "x"));
    EXPECT_TRUE(data.GetVariables().empty());
    EXPECT_TRUE(data.GetNamedObjects().empty());
    EXPECT_TRUE(log().GetMessages().empty());

    ASSERT_TRUE(AddInt32(-1, "x"));
    // The name has to be unique across both owners: x under -1 blocks x under -2.
    EXPECT_FALSE(AddInt32(-2, "x"));
    EXPECT_EQ(data.GetVariables().size(), 1u);
    ExpectOnlyError(log(), {3060, "变量表中变量{x}重复定义！", {{"variableName", "x"}}});
}

TEST_F(DataTest, AddVariableRefusesAVariableThatFailsItsCheck)
{
    // A variable cannot be void. The refusal leaves nothing behind in either map, so no half-added
    // variable remains.
    EXPECT_FALSE(data.AddVariable(-1, "x", "k", 0, DataTypeVoid, "", ""));
    EXPECT_TRUE(data.GetVariables().empty());
    EXPECT_TRUE(data.GetNamedObjects().empty());
    ExpectOnlyError(log(), {3083, "变量表中变量{x}使用非法的数据类型！", {{"variableName", "x"}}});
}

TEST_F(DataTest, AddVariableNeverWrapsPastTheLargestId)
{
    // The largest id is 2147483647, so one more would overflow a signed int32. The add has to fail
    // before it files anything.
    Register(std::numeric_limits<int32_t>::max(), "last");
    EXPECT_FALSE(AddInt32(-1, "x"));
    EXPECT_EQ(data.GetVariables().size(), 1u);
    EXPECT_TRUE(data.GetNamedObjects().empty());
    ExpectOnlyError(log(), {10000, "变量ID已用尽，无法添加变量{x}！", {}});
}

TEST_F(DataTest, FindsVariablesByFullNameAndByShortNameInIdOrder)
{
    // Filed as 4, 2, 9 so that the order of filing differs from the order of ids expected below.
    for (int id : {4, 2, 9}) {
        auto* variable = new MidVariable();
        variable->id = id;
        variable->name = "on";
        variable->fullName = "lamp" + std::to_string(id) + ".on";
        data.GetVariables()[id] = variable;
    }
    EXPECT_EQ(data.GetVariableByName("lamp4.on"), data.GetVariableById(4));
    // This look-up compares full names only; the short name "on" finds nothing although three
    // variables have it.
    EXPECT_EQ(data.GetVariableByName("on"), nullptr);
    EXPECT_EQ(data.GetVariableById(5), nullptr);
    // The list starts with one entry to show that GetVariablesByName appends and does not clear: 1
    // + 3 gives 4.
    std::vector<IMidVariable*> found = {nullptr};
    data.GetVariablesByName("on", found);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0], nullptr);
    EXPECT_EQ(found[1]->GetId(), 2);
    EXPECT_EQ(found[2]->GetId(), 4);
    EXPECT_EQ(found[3]->GetId(), 9);
}

// The look-ups by name see every variable filed after an earlier look-up,
// whether added by the compile or put into the map by hand.
TEST_F(DataTest, LookUpsByNameSeeVariablesFiledAfterAnEarlierLookUp)
{
    Register(5, "on");
    std::vector<IMidVariable*> found;
    data.GetVariablesByName("on", found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(data.GetVariableByName("on"), data.GetVariableById(5));

    // Accepted although variable 5 already has this name, and numbered 5 + 1 = 6.
    ASSERT_TRUE(AddInt32(-1, "on"));
    Register(2, "on");
    // Needed because the look-up appends; otherwise the earlier result would be counted again.
    found.clear();
    data.GetVariablesByName("on", found);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->GetId(), 2);
    EXPECT_EQ(found[1]->GetId(), 5);
    EXPECT_EQ(found[2]->GetId(), 6);
    // When several variables share a full name, the lowest id wins, even though variable 2 was
    // filed last.
    EXPECT_EQ(data.GetVariableByName("on"), data.GetVariableById(2));
}

TEST_F(DataTest, FindsFunctionsByShortNameInFullNameThenOverloadOrder)
{
    // The id is 0 for each function, so the test can tell them apart only by pointer.
    const auto add = [this](const std::string& fullName, const std::string& name) {
        auto* function = new CFunction(name, 0, DataTypeVoid, {});
        function->fullName = fullName;
        data.GetFunctions()[fullName].push_back(function);
        return function;
    };
    CFunction* second = add("b.on", "on");
    CFunction* first = add("a.on", "on");
    CFunction* overload = add("a.on", "on");
    add("a.off", "off");
    std::vector<ICFunction*> found;
    data.GetFunctionsByName("on", found);
    // "a.on" comes before "b.on" although it was added later, and its two overloads keep the order
    // in which they were pushed.
    EXPECT_EQ(found, (std::vector<ICFunction*>{first, overload, second}));
}

// Random tables of functions (full names of one short name, overloads, a
// function filed under a full name not its own) against a walk over every
// function of the short name, which the functions by short name are, and
// whose first overload of each full name the candidates are.
TEST(DataFunctionCandidates, AreWhatAWalkOverEveryFunctionOfTheShortNameKeeps)
{
    // The fixed seed makes each run build the same tables, so a round number printed by a failure
    // can be reproduced.
    std::mt19937 random(47);
    for (int round = 0; round < 300; ++round) {
        Data data;
        // Between 0 and 29 functions, so an empty store is among the possible rounds.
        const int count = static_cast<int>(random() % 30);
        for (int i = 0; i < count; ++i) {
            const std::string name = "f" + std::to_string(random() % 4);
            auto* function = new CFunction(name, i, DataTypeVoid, {});
            function->fullName = "o" + std::to_string(random() % 5) + "." + name;
            // About one function in eight goes under the key "elsewhere" while keeping its own
            // full name, so the map key and GetFullName can disagree.
            data.GetFunctions()[random() % 8 == 0 ? "elsewhere" : function->fullName].push_back(function);
        }
        for (const char* name : {"f0", "f1", "f2", "f3"}) {
            std::vector<ICFunction*> every;
            for (const auto& entry : data.GetFunctions()) {
                for (ICFunction* function : entry.second) {
                    if (function->GetName() == name)
                        every.push_back(function);
                }
            }
            std::vector<ICFunction*> byName;
            data.GetFunctionsByName(name, byName);
            EXPECT_EQ(byName, every) << round;
            // Keeps the first function met for each full name, judged by the function's own name
            // and not its map key. If "o1.f2" is filed both under "elsewhere" and under its own
            // name, only one of the two is kept.
            std::vector<ICFunction*> expected;
            for (ICFunction* function : every) {
                const auto sameFullName = [function](const ICFunction* kept) {
                    return kept->GetFullName() == function->GetFullName();
                };
                if (std::none_of(expected.begin(), expected.end(), sameFullName))
                    expected.push_back(function);
            }
            const ShortNameCandidates<ICFunction>* candidates = data.GetFunctionCandidates(name);
            // A null result stands for no candidates and is compared as an empty list.
            EXPECT_EQ(candidates == nullptr ? std::vector<ICFunction*>{} : candidates->items, expected) << round;
            if (candidates != nullptr) {
                EXPECT_EQ(candidates->objects.Size(), expected.size());
            }
        }
    }
}

TEST_F(DataTest, FunctionCandidatesSeeAFunctionAddedAfterALookUp)
{
    const auto make = [](const std::string& fullName) {
        auto function = std::make_unique<CFunction>("on", 0, DataTypeVoid, std::vector<CField>{});
        function->fullName = fullName;
        return function;
    };
    ASSERT_TRUE(data.AddFunction(make("b.on")));
    // The look-up between the two additions matters: the candidates found here must not be handed
    // out unchanged after "a.on" arrives.
    ASSERT_NE(data.GetFunctionCandidates("on"), nullptr);
    EXPECT_EQ(data.GetFunctionCandidates("on")->items.size(), 1u);
    ASSERT_TRUE(data.AddFunction(make("a.on")));
    // Asked for again after the addition instead of relying on a pointer obtained before it.
    const ShortNameCandidates<ICFunction>* candidates = data.GetFunctionCandidates("on");
    ASSERT_EQ(candidates->items.size(), 2u);
    EXPECT_EQ(candidates->items[0]->GetFullName(), "a.on");
    EXPECT_EQ(data.GetFunctionCandidates("off"), nullptr);
    std::vector<ICFunction*> found;
    data.GetFunctionsByName("on", found);
    EXPECT_EQ(found, candidates->items);
}

TEST_F(DataTest, CustomObjectsAreFiledByOwnerAndReplacedInPlace)
{
    // A null object is refused, and not even an empty entry for the owner is created.
    EXPECT_FALSE(data.AddCustomObject("owner", "a", nullptr));
    EXPECT_TRUE(data.GetCustomObjects().empty());

    ASSERT_TRUE(data.AddCustomObject("owner", "a", new BasicData("first")));
    ASSERT_TRUE(data.AddCustomObject("owner", "b", new BasicData("other")));
    // The same owner and name replace the earlier object in its place, so the order stays a, b and
    // the size stays 2.
    ASSERT_TRUE(data.AddCustomObject("owner", "a", new BasicData("second")));
    const std::vector<ICustomObject*>& objects = data.GetCustomObjects().at("owner");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->GetName(), "a");
    EXPECT_EQ(objects[1]->GetName(), "b");
    ASSERT_NE(data.GetObjectMemberValue("owner", "a"), nullptr);
    EXPECT_EQ(data.GetObjectMemberValue("owner", "a")->GetString(), "second");
    EXPECT_EQ(data.GetObjectMemberValue("owner", "c"), nullptr);
    EXPECT_EQ(data.GetObjectMemberValue("nobody", "a"), nullptr);

    data.ClearCustomObjects();
    EXPECT_TRUE(data.GetCustomObjects().empty());
    EXPECT_EQ(data.GetObjectMemberValue("owner", "a"), nullptr);
}

// The look-ups by name see what was changed through the map handed out, as
// the analysis changes it when it drops an owner's objects.
TEST_F(DataTest, CustomObjectLookUpsFollowTheMapHandedOut)
{
    ASSERT_TRUE(data.AddCustomObject("owner", "a", new BasicData("a")));
    ASSERT_TRUE(data.AddCustomObject("owner", "b", new BasicData("b")));
    ASSERT_NE(data.GetObjectMemberValue("owner", "b"), nullptr);

    std::vector<ICustomObject*>& objects = data.GetCustomObjects().at("owner");
    // Erasing from the vector drops only the pointer, so the object is deleted by hand first.
    // Afterwards b moves from index 1 to 0, and a position remembered from the look-up above would
    // be wrong.
    delete objects.front();
    objects.erase(objects.begin());
    EXPECT_EQ(data.GetObjectMemberValue("owner", "a"), nullptr);
    ASSERT_NE(data.GetObjectMemberValue("owner", "b"), nullptr);
    EXPECT_EQ(data.GetObjectMemberValue("owner", "b")->GetString(), "b");

    // Filed again after the change, in its own place.
    ASSERT_TRUE(data.AddCustomObject("owner", "a", new BasicData("again")));
    // b still exists and is replaced at index 0, while a, having been erased, was appended behind
    // it.
    ASSERT_TRUE(data.AddCustomObject("owner", "b", new BasicData("replaced")));
    const std::vector<ICustomObject*>& filed = data.GetCustomObjects().at("owner");
    ASSERT_EQ(filed.size(), 2u);
    EXPECT_EQ(filed[0]->GetName(), "b");
    EXPECT_EQ(filed[1]->GetName(), "a");
    EXPECT_EQ(data.GetObjectMemberValue("owner", "a")->GetString(), "again");
    EXPECT_EQ(data.GetObjectMemberValue("owner", "b")->GetString(), "replaced");

    // Copied because filed refers to the vector inside the map, which the erase below destroys.
    // Once erased, the objects no longer belong to the store and are deleted here.
    const std::vector<ICustomObject*> dropped = filed;
    data.GetCustomObjects().erase("owner");
    for (ICustomObject* object : dropped)
        delete object;
    EXPECT_EQ(data.GetObjectMemberValue("owner", "b"), nullptr);
}

TEST(DataLifetime, DeletingAStoreFreesEveryRegisteredObjectOnce)
{
    int deletions = 0;
    {
        auto data = std::make_unique<Data>();
        data->GetLanguageDebug()->SetOutputCallback(nullptr);
        data->GetVariables()[1] = new CountedVariable(1, "a", deletions);
        data->GetVariables()[2] = new CountedVariable(2, "b", deletions);
        ASSERT_TRUE(data->AddVariable(-1, "c", "k", 0, DataTypeBool, "", "true"));
        data->GetLogics()[0] = new Logic();
        data->GetFunctions()["f"].push_back(new CFunction("f", 0, DataTypeVoid, {}));
        ASSERT_TRUE(data->AddCustomObject("owner", "a", new BasicData("x")));
        // Ownership moves to a pointer to the interface, so the deletion at the end of this block
        // goes through IData.
        std::unique_ptr<IData> store(data.release());
    }
    // Only the two CountedVariables report their deletion, so the count says nothing about the
    // other objects filed above.
    EXPECT_EQ(deletions, 2);
}

TEST(DataLifetime, AStoreWithoutProjectEnablesDebugMessages)
{
    Data data;
    // The lowest bit of the mask is the one that lets debug messages through.
    EXPECT_EQ(data.GetLanguageDebug()->GetLevelMask() & 1u, 1u);
    EXPECT_TRUE(data.GetLogics().empty());
    EXPECT_TRUE(data.GetStateMachineTableNumbers().empty());
    // Look-ups in an empty store answer with null.
    EXPECT_EQ(data.GetLogicRelatedObjects(0), nullptr);
    EXPECT_EQ(data.GetObjectById(0), nullptr);
    EXPECT_EQ(data.GetObjectByName("a"), nullptr);
}

}  // namespace
