/*
 * Builds small projects as JSON text, or reads one from a fixture, and lets a Derivation work out
 * the variables, functions and objects that follow from their classes. Good projects are checked
 * by the derived names and ids, faulty ones by the single error left in the run's log. Expansion
 * starts at the class of an object and goes down through nested classes and up through parents, so
 * errors about a class's shape mostly name the object's class. The last two tests press on the
 * limits of that expansion, 1000 levels and 100000 leaves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DerivationRun.h"
#include "Messages.h"
#include "ProjectBuilder.h"
#include "model/LanguageTables.h"
#include "store/Data.h"
#include "store/VariableCalculator.h"

namespace {

using namespace project;

std::string Project(std::vector<Json> classes, std::vector<Json> objects, std::vector<Json> functions = {})
{
    return ProjectBuilder()
        .Classes(std::move(classes))
        .Objects(std::move(objects))
        .Functions(std::move(functions))
        .Text();
}

// Lamp and Point both derive from Device; Lamp nests a Point.
TEST(VariableCalculator, FlattensNestedAndParentClassesOfEveryObject)
{
    Derivation run(ReadFixtureFile("derivation_project.json"));
    ASSERT_EQ(ErrorSummary(run.log()), "");

    // ExpandClassFields fills both vectors in place, so they start empty here and hold the
    // expansion of Lamp alone.
    VariableCalculator::Attributes attributes;
    std::vector<std::string> visited;
    run.calculator->ExpandClassFields("Lamp", attributes, visited);
    std::vector<std::string> paths;
    for (const ClassFieldAttr& attribute : attributes)
        paths.push_back(attribute.attributePath + ":" + attribute.typePath);
    // Attributes come in the order of expansion. The two paths of an attribute have equally many
    // levels: pos.x goes with Point.int32. Device appears in neither, as a parent adds no level.
    EXPECT_EQ(paths, (std::vector<std::string>{"on:bool", "pos.on:Point.bool", "pos.x:Point.int32", "pos.y:Point.int32",
                                               "level:uint8"}));

    // Unlike the paths above, these names are in alphabetical order, with the object's name put
    // before each path.
    EXPECT_EQ(run.VariableNames(), (std::vector<std::string>{"door1.open", "lamp1.level", "lamp1.on", "lamp1.pos.on",
                                                             "lamp1.pos.x", "lamp1.pos.y", "lamp2.level", "lamp2.on",
                                                             "lamp2.pos.on", "lamp2.pos.x", "lamp2.pos.y"}));
    const MidVariable& x = *run.derived.variables.at("lamp1.pos.x");
    // The name leaves out the object, which is told by its id 0. Class id 2 is the class of lamp1
    // itself, as the object map below shows, not that of the nested Point.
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
    // One name can hold several functions: lamp1.turnOn has the rows 0 and 4. Each entry is
    // therefore a list, and the checks below take its first element.
    for (const auto& entry : run.derived.functions) {
        for (const auto& function : entry.second)
            names.push_back(entry.first + "#" + std::to_string(function->GetId()));
    }
    // Device's row of lamp1 serves lamp1 (a Lamp) and lamp1.pos (a Point);
    // Point's row is made once although pos has three leaves; door1 has none.
    EXPECT_EQ(names, (std::vector<std::string>{"lamp1.pos.move#2", "lamp1.pos.reset#1", "lamp1.reset#1",
                                               "lamp1.turnOn#0", "lamp1.turnOn#4", "lamp2.turnOn#3"}));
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
    // P is used by two attributes side by side, which must not be taken for a class that contains
    // itself: both expand, to a.p1.x and a.p2.x. The parent int32 of A adds neither an attribute
    // nor an unknown-type error.
    Derivation run(
        Project({ClassRow(0, "P", "", {FieldRow("x", "int32")}),
                 ClassRow(1, "A", "int32", {FieldRow("p1", "P"), FieldRow("p2", "P"), FieldRow("t", "time32")})},
                {ObjectRow(0, "a", "A")}));
    EXPECT_TRUE(MessagesAt(run.log(), ErrorLevel).empty());
    EXPECT_EQ(run.VariableNames(), (std::vector<std::string>{"a.p1.x", "a.p2.x", "a.t"}));
}

struct FaultCase {
    const char* name;
    std::string project;
    ExpectedMessage expected;
};

// The common tail of the 5003 texts; each case puts the class, or the sentence about inheritance,
// in front of it.
const char* const SameType = "中属性的类型与所属类型（包含父类类型）相同!";

std::vector<FaultCase> FaultCases()
{
    const std::vector<Json> oneA = {ObjectRow(0, "a", "A")};
    // Lamp nests Point under pos, so a function row of Point is derived for lamp1 as
    // lamp1.pos.move. The synchronize case shows both names: the text quotes the row's own p.move,
    // the keyword holds the full name.
    const std::vector<Json> lampClasses = {ClassRow(0, "Point", "", {FieldRow("x", "int32")}),
                                           ClassRow(1, "Lamp", "", {FieldRow("pos", "Point")})};
    const std::vector<Json> lamp1 = {ObjectRow(0, "lamp1", "Lamp")};
    // Text and keyword may name different classes: where A has an attribute of its parent's type,
    // the text says A and the keyword Base. The 5001 cases come from a point inside a name, which
    // is counted as a level: sub.x has two levels, In.ner.bool three.
    return {
        {"own parent",
         Project({ClassRow(0, "A", "A", {FieldRow("x", "int32")})}, oneA),
         {5003, std::string("类型A继承于自身类型，或类型A") + SameType, {{"className", "A"}}}},
        {"mutual parents",
         Project({ClassRow(0, "A", "B"), ClassRow(1, "B", "A")}, oneA),
         {5003, std::string("类型A继承于自身类型，或类型A") + SameType, {{"className", "A"}}}},
        {"attribute of its own type",
         Project({ClassRow(0, "A", "", {FieldRow("me", "A")})}, oneA),
         {5003, std::string("A") + SameType, {{"className", "A"}}}},
        {"attribute of its parent's type",
         Project({ClassRow(0, "Base", "", {FieldRow("on", "bool")}), ClassRow(1, "A", "Base", {FieldRow("b", "Base")})},
                 oneA),
         {5003, std::string("A") + SameType, {{"className", "Base"}}}},
        {"unknown type",
         Project({ClassRow(0, "A", "", {FieldRow("f", "Foo")})}, oneA),
         {3280, "类表中，使用了未知的类型名{Foo}", {{"className", "Foo"}}}},
        {"unknown parent",
         Project({ClassRow(0, "A", "Nope")}, oneA),
         {3280, "类表中，使用了未知的类型名{Nope}", {{"className", "Nope"}}}},
        {"attribute in class and parent",
         Project({ClassRow(0, "Base", "", {FieldRow("x", "int32")}), ClassRow(1, "A", "Base", {FieldRow("x", "int8")})},
                 oneA),
         {3261, "类{A}中的属性{x}与父类{Base}中的属性重复", {{"className", "A"}, {"classAttrName", "x"}}}},
        {"attribute in class and grandparent",
         Project({ClassRow(0, "Base", "", {FieldRow("x", "int32")}),
                  ClassRow(1, "Mid", "Base", {FieldRow("y", "int8")}),
                  ClassRow(2, "A", "Mid", {FieldRow("x", "int8")})},
                 oneA),
         {3261, "类{A}中的属性{x}与父类{Base}中的属性重复", {{"className", "A"}, {"classAttrName", "x"}}}},
        {"object of no class",
         Project({ClassRow(0, "A")}, {ObjectRow(0, "o", "Nope")}),
         {3380, "对象<o>未能找到对应的类型声明<Nope>", {{"objectName", "o"}, {"className", "Nope"}}}},
        {"synchronize flag 2 on a nested class",
         Project(lampClasses, lamp1, {FunctionRow(0, "Point", "p.move", "f").Set("isSynchronize", 2)}),
         {3180, "函数表中{p.move}函数是否同步字段的值只能是0或1", {{"functionFullName", "lamp1.pos.move"}}}},
        {"class name with a point",
         Project(
             {ClassRow(0, "In.ner", "", {FieldRow("x", "bool")}), ClassRow(1, "A", "", {FieldRow("sub", "In.ner")})},
             oneA),
         {5001,
          "函数路径计算异常！！对象{a}的属性路径{sub.x}与类型路径{In.ner.bool}的层数不同，类名与属性名中不能含有.",
          {{"objectName", "a"}}}},
        {"attribute name with a point",
         Project(
             {ClassRow(0, "Inner", "", {FieldRow("x.y", "bool")}), ClassRow(1, "A", "", {FieldRow("sub", "Inner")})},
             oneA),
         {5001,
          "函数路径计算异常！！对象{a}的属性路径{sub.x.y}与类型路径{Inner.bool}的层数不同，类名与属性名中不能含有.",
          {{"objectName", "a"}}}},
        {"unknown return type",
         Project(lampClasses, lamp1, {FunctionRow(0, "Lamp", "lamp1.go", "f", "int")}),
         {3183, "函数表中{lamp1.go}函数使用未知的返回类型{int}", {{"functionFullName", "lamp1.go"}}}},
    };
}

TEST(VariableCalculator, ReportsTheFirstFaultOfTheClassesAndObjects)
{
    for (const FaultCase& fault : FaultCases()) {
        SCOPED_TRACE(fault.name);
        Derivation run(fault.project);
        // Exactly one error is accepted, so a fault must not bring further messages after it.
        ExpectOnlyError(run.log(), fault.expected);
    }
}

// A nesting a thousand classes deep and a class whose leaves double at each of
// twenty levels are refused before they exhaust the stack or the memory.
TEST(VariableCalculator, RefusesExpansionsBeyondItsLimits)
{
    std::vector<Json> deep;
    // The loop includes 1000, which makes 1001 classes, C0 to C1000, one past the limit. The error
    // names C0, where the expansion began, not the class at which it stopped.
    for (int i = 0; i <= 1000; ++i)
        deep.push_back(ClassRow(i, "C" + std::to_string(i), "",
                                {FieldRow("n", i == 1000 ? "int32" : "C" + std::to_string(i + 1))}));
    Derivation nested(Project(deep, {ObjectRow(0, "o", "C0")}));
    ExpectOnlyError(nested.log(), {5003, "类{C0}的嵌套与继承层次超过1000层！", {}});

    std::vector<Json> wide;
    // W19 has two leaves and each class before it twice as many, so W0 would have 2^20 = 1048576.
    // Twenty levels are far below the depth limit, so only the count of leaves can refuse it.
    for (int i = 0; i < 20; ++i) {
        const std::string type = i == 19 ? "int32" : "W" + std::to_string(i + 1);
        wide.push_back(ClassRow(i, "W" + std::to_string(i), "", {FieldRow("a", type), FieldRow("b", type)}));
    }
    Derivation doubled(Project(wide, {ObjectRow(0, "o", "W0")}));
    ExpectOnlyError(doubled.log(), {5003, "类{W0}展开后的属性超过100000个！", {}});
}

// At the limits themselves the classes expand: a chain of 1,000 classes,
// nesting and inheritance counting together, and 100,000 leaves; one class
// or one leaf more is refused.
TEST(VariableCalculator, ExpandsClassesAtItsLimits)
{
    // `nested` classes, each an attribute of the one before; the last derives
    // from a chain of `parents` classes, of which the farthest holds the leaf.
    const auto chain = [](int nested, int parents) {
        std::vector<Json> rows;
        for (int i = 0; i < nested; ++i) {
            const std::string next = i + 1 < nested ? "C" + std::to_string(i + 1) : "int32";
            // Only the last nested class gets a parent, so nesting and inheritance form one line:
            // chain(2, 1) is C0, then C1 by nesting, then P0 by inheritance.
            const std::string parent = i + 1 == nested && parents > 0 ? "P0" : "";
            rows.push_back(ClassRow(i, "C" + std::to_string(i), parent, {FieldRow("n", next)}));
        }
        for (int i = 0; i < parents; ++i) {
            const std::string parent = i + 1 < parents ? "P" + std::to_string(i + 1) : "";
            // Ids go on after those of the nested classes to stay distinct. Each parent's
            // attribute has its own name, p0, p1 and so on, since a name repeated between a class
            // and its parent is error 3261.
            rows.push_back(
                ClassRow(nested + i, "P" + std::to_string(i), parent, {FieldRow("p" + std::to_string(i), "int32")}));
        }
        return Project(rows, {ObjectRow(0, "o", "C0")});
    };
    // Each pair adds up to 1000 classes. addedNested tells where the class too many goes: 1
    // lengthens the nesting, 0 the inheritance.
    const struct {
        const char* what;
        int nested;
        int parents;
        int addedNested;
    } chains[] = {{"nesting", 1000, 0, 1}, {"inheritance", 1, 999, 0}, {"both", 500, 500, 1}};
    for (const auto& c : chains) {
        SCOPED_TRACE(c.what);
        Derivation atLimit(chain(c.nested, c.parents));
        EXPECT_EQ(ErrorSummary(atLimit.log()), "");
        // Gives 1001 and 0, 1 and 1000, then 501 and 500: 1001 classes in each case.
        Derivation past(chain(c.nested + c.addedNested, c.parents + 1 - c.addedNested));
        ExpectOnlyError(past.log(), {5003, "类{C0}的嵌套与继承层次超过1000层！", {}});
    }

    // A class of 1,000 attributes of a class of 100 leaves, and one leaf more.
    std::vector<Json> hundred;
    for (int i = 0; i < 100; ++i)
        hundred.push_back(FieldRow("a" + std::to_string(i), "int32"));
    std::vector<Json> thousand;
    for (int i = 0; i < 1000; ++i)
        thousand.push_back(FieldRow("w" + std::to_string(i), "W"));
    // X holds 1000 attributes of W with 100 leaves each, exactly 100000; the extra int32 makes
    // 100001. The depth is only two classes, so the other limit plays no part.
    const auto wide = [&](bool oneMore) {
        std::vector<Json> fields = thousand;
        if (oneMore)
            fields.push_back(FieldRow("extra", "int32"));
        return Project({ClassRow(0, "W", "", hundred), ClassRow(1, "X", "", fields)}, {ObjectRow(0, "o", "X")});
    };
    Derivation full(wide(false));
    EXPECT_EQ(ErrorSummary(full.log()), "");
    // The count shows that no leaf was dropped, which an empty error summary alone would not.
    EXPECT_EQ(full.VariableNames().size(), 100000u);
    Derivation over(wide(true));
    ExpectOnlyError(over.log(), {5003, "类{X}展开后的属性超过100000个！", {}});
}

}  // namespace
