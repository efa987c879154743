#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DerivationRun.h"
#include "Messages.h"
#include "model/LanguageTables.h"
#include "store/Data.h"
#include "store/VariableCalculator.h"

namespace {

std::string Project(const std::string& classes, const std::string& objects,
                    const std::string& functions = "[]")
{
    return R"({"classList":)" + classes + R"(,"objectList":)" + objects +
           R"(,"functionList":)" + functions + "}";
}

std::string Class(int id, const std::string& name, const std::string& parent,
                  const std::string& fields)
{
    return R"({"classId":)" + std::to_string(id) + R"(,"className":")" + name +
           R"(","parentClassName":")" + parent + R"(","fieldList":[)" + fields + "]}";
}

std::string Field(const std::string& name, const std::string& type)
{
    return R"({"name":")" + name + R"(","className":")" + type + R"("})";
}

std::string Object(int id, const std::string& name, const std::string& className)
{
    return R"({"objectId":)" + std::to_string(id) + R"(,"objectName":")" + name +
           R"(","className":")" + className + R"("})";
}

// Lamp and Point both derive from Device; Lamp nests a Point.
TEST(VariableCalculator, FlattensNestedAndParentClassesOfEveryObject)
{
    Derivation run(ReadFixtureFile("derivation_project.json"));
    ASSERT_TRUE(MessagesAt(run.log(), 3).empty()) << MessagesAt(run.log(), 3)[0].text;

    VariableCalculator::Attributes attributes;
    std::vector<std::string> visited;
    run.calculator->ExpandClassFields("Lamp", attributes, visited);
    std::vector<std::string> paths;
    for (const ClassFieldAttr& attribute : attributes)
        paths.push_back(attribute.attributePath + ":" + attribute.typePath);
    EXPECT_EQ(paths, (std::vector<std::string>{"on:bool", "pos.on:Point.bool", "pos.x:Point.int32",
                                               "pos.y:Point.int32", "level:uint8"}));

    EXPECT_EQ(run.VariableNames(),
              (std::vector<std::string>{"door1.open", "lamp1.level", "lamp1.on", "lamp1.pos.on",
                                        "lamp1.pos.x", "lamp1.pos.y", "lamp2.level", "lamp2.on",
                                        "lamp2.pos.on", "lamp2.pos.x", "lamp2.pos.y"}));
    const MidVariable& x = *run.derived.variables.at("lamp1.pos.x");
    EXPECT_EQ(x.GetName(), "pos.x");
    EXPECT_EQ(x.GetObjectId(), 0);
    EXPECT_EQ(x.GetClassId(), 2);
    EXPECT_EQ(x.GetDataType(), 7);

    const VariableCalculator::ObjectMap& objects = run.calculator->GetObjects();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects.at(0).classId, 2);
    EXPECT_EQ(objects.at(1).classId, 3);
    EXPECT_EQ(objects.at(2).classId, 2);
}

TEST(VariableCalculator, NamesFunctionsByObjectOrNestedPathWithTheirRowNumbers)
{
    Derivation run(ReadFixtureFile("derivation_project.json"));
    std::vector<std::string> names;
    for (const auto& entry : run.derived.functions) {
        for (const auto& function : entry.second)
            names.push_back(entry.first + "#" + std::to_string(function->GetId()));
    }
    // Device's row of lamp1 serves lamp1 (a Lamp) and lamp1.pos (a Point);
    // Point's row is made once although pos has three leaves; door1 has none.
    EXPECT_EQ(names, (std::vector<std::string>{"lamp1.pos.move#2", "lamp1.pos.reset#1",
                                               "lamp1.reset#1", "lamp1.turnOn#0",
                                               "lamp1.turnOn#4", "lamp2.turnOn#3"}));
    const CFunction& move = *run.derived.functions.at("lamp1.pos.move").front();
    EXPECT_EQ(move.GetName(), "move");
    EXPECT_EQ(move.GetObjectId(), 0);
    EXPECT_EQ(move.GetClassId(), 2);  // the object's class, not Point's
    EXPECT_EQ(move.GetClassName(), "Point");
    EXPECT_EQ(move.GetKey(), "f2");
    EXPECT_EQ(move.GetParamTypes(), (std::vector<int32_t>{7, 7}));
    EXPECT_EQ(run.derived.functions.at("lamp1.reset").front()->GetReturnType(), 2);
    EXPECT_EQ(run.derived.functions.at("lamp1.reset").front()->isSynchronize, 1);
}

TEST(VariableCalculator, ExpandsEachAttributeOfAClassAndSkipsADataTypeParent)
{
    Derivation run(Project("[" + Class(0, "P", "", Field("x", "int32")) + "," +
                               Class(1, "A", "int32",
                                     Field("p1", "P") + "," + Field("p2", "P") + "," +
                                         Field("t", "time32")) +
                               "]",
                           "[" + Object(0, "a", "A") + "]"));
    EXPECT_TRUE(MessagesAt(run.log(), 3).empty());
    EXPECT_EQ(run.VariableNames(), (std::vector<std::string>{"a.p1.x", "a.p2.x", "a.t"}));
}

struct FaultCase {
    const char* name;
    std::string project;
    ExpectedMessage expected;
};

const char* const SameType = "中属性的类型与所属类型（包含父类类型）相同!";

std::vector<FaultCase> FaultCases()
{
    const std::string oneA = "[" + Object(0, "a", "A") + "]";
    const std::string lampClasses = "[" + Class(0, "Point", "", Field("x", "int32")) + "," +
                                    Class(1, "Lamp", "", Field("pos", "Point")) + "]";
    const std::string lamp1 = "[" + Object(0, "lamp1", "Lamp") + "]";
    return {
        {"own parent", Project("[" + Class(0, "A", "A", Field("x", "int32")) + "]", oneA),
         {5003, std::string("类型A继承于自身类型，或类型A") + SameType, {{"className", "A"}}}},
        {"mutual parents",
         Project("[" + Class(0, "A", "B", "") + "," + Class(1, "B", "A", "") + "]", oneA),
         {5003, std::string("类型A继承于自身类型，或类型A") + SameType, {{"className", "A"}}}},
        {"attribute of its own type", Project("[" + Class(0, "A", "", Field("me", "A")) + "]", oneA),
         {5003, std::string("A") + SameType, {{"className", "A"}}}},
        {"attribute of its parent's type",
         Project("[" + Class(0, "Base", "", Field("on", "bool")) + "," +
                     Class(1, "A", "Base", Field("b", "Base")) + "]",
                 oneA),
         {5003, std::string("A") + SameType, {{"className", "Base"}}}},
        {"unknown type", Project("[" + Class(0, "A", "", Field("f", "Foo")) + "]", oneA),
         {3280, "类表中，使用了未知的类型名{Foo}", {{"className", "Foo"}}}},
        {"unknown parent", Project("[" + Class(0, "A", "Nope", "") + "]", oneA),
         {3280, "类表中，使用了未知的类型名{Nope}", {{"className", "Nope"}}}},
        {"attribute in class and parent",
         Project("[" + Class(0, "Base", "", Field("x", "int32")) + "," +
                     Class(1, "A", "Base", Field("x", "int8")) + "]",
                 oneA),
         {3060, "变量表中变量{a.x}重复定义！", {{"variableName", "a.x"}}}},
        {"object of no class", Project("[" + Class(0, "A", "", "") + "]", "[" + Object(0, "o", "Nope") + "]"),
         {3380, "对象<o>未能找到对应的类型声明<Nope>", {{"objectName", "o"}, {"className", "Nope"}}}},
        {"synchronize flag 2 on a nested class",
         Project(lampClasses, lamp1,
                 R"([{"objectId":0,"fullName":"p.move","functionName":"move","functionKey":"f",)"
                 R"("className":"Point","returnDataType":"void","paramList":[],"isSynchronize":2}])"),
         {3180, "函数表中{p.move}函数是否同步字段的值只能是0或1",
          {{"functionFullName", "lamp1.pos.move"}}}},
        {"unknown return type",
         Project(lampClasses, lamp1,
                 R"([{"objectId":0,"fullName":"lamp1.go","functionName":"go","functionKey":"f",)"
                 R"("className":"Lamp","returnDataType":"int","paramList":[],"isSynchronize":0}])"),
         {3183, "函数表中{lamp1.go}函数使用未知的返回类型{int}", {{"functionFullName", "lamp1.go"}}}},
    };
}

TEST(VariableCalculator, ReportsTheFirstFaultOfTheClassesAndObjects)
{
    for (const FaultCase& fault : FaultCases()) {
        SCOPED_TRACE(fault.name);
        Derivation run(fault.project);
        ExpectOnlyError(run.log(), fault.expected);
    }
}

// A nesting a thousand classes deep and a class whose leaves double at each of
// twenty levels are refused before they exhaust the stack or the memory.
TEST(VariableCalculator, RefusesExpansionsBeyondItsLimits)
{
    std::string deep = "[";
    for (int i = 0; i <= 1000; ++i)
        deep += (i == 0 ? "" : ",") + Class(i, "C" + std::to_string(i), "",
                                            Field("n", i == 1000 ? "int32" : "C" + std::to_string(i + 1)));
    Derivation nested(Project(deep + "]", "[" + Object(0, "o", "C0") + "]"));
    ExpectOnlyError(nested.log(), {10000, "类{C0}的嵌套与继承层次超过1000层！", {}});

    std::string wide = "[";
    for (int i = 0; i < 20; ++i) {
        const std::string type = i == 19 ? "int32" : "W" + std::to_string(i + 1);
        wide += (i == 0 ? "" : ",") +
                Class(i, "W" + std::to_string(i), "", Field("a", type) + "," + Field("b", type));
    }
    Derivation doubled(Project(wide + "]", "[" + Object(0, "o", "W0") + "]"));
    ExpectOnlyError(doubled.log(), {10000, "类{W0}展开后的属性超过100000个！", {}});
}

}  // namespace
