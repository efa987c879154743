/*
 * Tests what MidVariable::Check accepts, which message it leaves for a faulty variable and which
 * default value it stores, and then the listing Print writes. MakeVariable supplies a filled
 * variable, and Check takes the default as a text that it may rewrite. Check has to run before the
 * default value can be read or printed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Messages.h"
#include "model/DataTypeFunctions.h"
#include "store/MidVariable.h"

namespace {

// Only the data type, the value description and the event type vary; 0 is an event type that Check
// accepts.
MidVariable MakeVariable(const std::string& dataType, const std::string& description, int eventType = 0)
{
    MidVariable variable;
    variable.id = 3;
    variable.name = "v";
    variable.fullName = "o.v";
    variable.key = "7";
    variable.objectId = 0;
    variable.classId = 2;
    variable.eventType = eventType;
    variable.field.dataType = dataType;
    // Derived from the name so that both agree. A name that is no data type, such as "integer",
    // then fails the check with the same message as void.
    variable.field.dataTypeId = GetDataTypeByName(dataType);
    variable.field.valueDescription = description;
    return variable;
}

struct VariableFault {
    const char* dataType;
    const char* description;
    const char* defaultValue;
    int eventType;
    int code;
    std::string text;
};

TEST(MidVariable, CheckReportsTheFirstFaultWithTheVariablesFullName)
{
    // Several rows lie just beyond a limit: 256 for a uint8 that ends at 255, 11 for the range
    // [0,10]. A named list refuses a default that is not one of its names, as Dim is for Off and
    // On.
    const VariableFault cases[] = {
        {"void", "", "", 0, 3083, "变量表中变量{o.v}使用非法的数据类型！"},
        {"integer", "", "1", 0, 3083, "变量表中变量{o.v}使用非法的数据类型！"},
        {"int32", "", "1", -1, 3080, "变量表中变量{o.v}使用未知的事件类型！"},
        {"int32", "[abc", "1", 0, 3030, "变量表中变量{o.v}的值描述{[abc}不符合规范！"},
        {"int32", "[A=1,B=2,A=3]", "1", 0, 3030,
         "变量表中变量{o.v}的值描述{[A=1,B=2,A=3]}不符合规范：值名称{A}出现了两次！"},
        {"uint8", "[0,300]", "1", 0, 3031, "变量表中变量{o.v}的值描述{[0,300]}超出数据类型{uint8}的范围！"},
        {"uint8", "[A=1,B=256]", "1", 0, 3031, "变量表中变量{o.v}的值描述{[A=1,B=256]}超出数据类型{uint8}的范围！"},
        {"int32", "[0,10]", "11", 0, 3084, "变量表中变量{o.v}的默认值{11}不在值描述{[0,10]}的范围内！"},
        {"int32", "[Off=0,On=1]", "Dim", 0, 3084, "变量表中变量{o.v}的默认值{Dim}不在值描述{[Off=0,On=1]}的范围内！"},
        {"bool", "", "abc", 0, 3085, "变量表中变量{o.v}的默认值{abc}不能转换为指定的类型{bool}！"},
        {"int8", "", "200", 0, 3085, "变量表中变量{o.v}的默认值{200}不能转换为指定的类型{int8}！"},
        // Every float and double is packed as a 4-byte float.
        {"double", "", "1000000000000000000000000000000000000000.0", 0, 3085,
         "变量表中变量{o.v}的默认值{1000000000000000000000000000000000000000.0}不能转换为指定的类型{double}，超出4字节"
         "浮点数的范围{0或绝对值1.1754943508222875e-38~3.4028234663852886e+38}！"},
        {"float", "", "0.0000000000000000000000000000000000000000000001", 0, 3085,
         "变量表中变量{o.v}的默认值{0.0000000000000000000000000000000000000000000001}不能转换为指定的类型{float}，超出4"
         "字节浮点数的范围{0或绝对值1.1754943508222875e-38~3.4028234663852886e+38}！"},
        {"double", "", "abc", 0, 3085, "变量表中变量{o.v}的默认值{abc}不能转换为指定的类型{double}！"},
        {"double", "[0,1000000000000000000000000000000000000000]", "0", 0, 3031,
         "变量表中变量{o.v}的值描述{[0,1000000000000000000000000000000000000000]}超出4字节浮点数的范围{0或绝对值1."
         "1754943508222875e-38~3.4028234663852886e+38}！"},
        {"float", "[-0.00000000000000000000000000000000000000001,1]", "1", 0, 3031,
         "变量表中变量{o.v}的值描述{[-0.00000000000000000000000000000000000000001,1]}超出4字节浮点数的范围{0或绝对值1."
         "1754943508222875e-38~3.4028234663852886e+38}！"},
    };
    for (const VariableFault& c : cases) {
        SCOPED_TRACE(c.text);
        // A new log for each case, since ExpectOnlyError would also see the errors of earlier
        // ones.
        QuietLog log;
        MidVariable variable = MakeVariable(c.dataType, c.description, c.eventType);
        // Check takes the text by reference and may change it, so it gets a string of its own.
        std::string defaultValue = c.defaultValue;
        // The false says that this is no constant; otherwise the row with event type -1 would
        // pass.
        EXPECT_FALSE(variable.Check(&log, defaultValue, false));
        ExpectOnlyError(log, {c.code, c.text, {{"variableName", "o.v"}}});
    }
}

TEST(MidVariable, CheckSetsTheDefaultValue)
{
    QuietLog log;
    MidVariable empty = MakeVariable("double", "");
    std::string text;
    ASSERT_TRUE(empty.Check(&log, text, false));
    // An empty default of a number becomes zero, and the caller's text is rewritten to match.
    EXPECT_EQ(text, "0");
    EXPECT_EQ(empty.GetDefaultValue().GetType(), DataTypeDouble);
    EXPECT_EQ(empty.GetDefaultValue().GetDouble(), 0.0);

    MidVariable inRange = MakeVariable("int32", "[0,10]");
    // Blanks around the number are ignored: the value is 5, which lies within [0,10].
    text = " 5 ";
    ASSERT_TRUE(inRange.Check(&log, text, false));
    EXPECT_EQ(inRange.GetDefaultValue().GetInt32(), 5);

    MidVariable named = MakeVariable("int32", "[Off=0,On=1]");
    // A name from the description stands for its number, so On is stored as 1.
    text = "On";
    ASSERT_TRUE(named.Check(&log, text, false));
    EXPECT_EQ(named.GetDefaultValue().GetInt32(), 1);

    // A constant's event type is not checked, and a text keeps an empty
    // default, written as a statement writes it.
    MidVariable constant = MakeVariable("string", "", -1);
    text = "";
    ASSERT_TRUE(constant.Check(&log, text, true));
    EXPECT_EQ(text, "\"\"");
    EXPECT_EQ(constant.GetDefaultValue().GetType(), DataTypeString);
    EXPECT_TRUE(log.GetMessages().empty());
}

TEST(MidVariable, PrintsItsListingOnlyToAVerboseLog)
{
    QuietLog log;
    MidVariable variable = MakeVariable("int32", "[0,10]", 1);
    std::string text = "4";
    // Sets the default value that appears as 4 in the listing below.
    ASSERT_TRUE(variable.Check(&log, text, false));
    variable.Print(&log);
    // A null log is accepted and prints nothing.
    variable.Print(nullptr);
    EXPECT_TRUE(log.GetMessages().empty());

    log.SetVerbose(true);
    variable.Print(&log);
    // Each line of the listing is a debug message of its own, and a dashed line closes it.
    EXPECT_EQ(TextsAt(log, DebugLevel),
              (std::vector<std::string>{"变量ID:3", "变量名称:v", "变量全名称:o.v", "变量key:7", "对象ID:0", "类型ID:2",
                                        "数据类型:int32", "值描述:[0,10]", "默认值:4", "事件类型:1",
                                        "---------------------------"}));
}

TEST(MidVariable, StartsEmpty)
{
    MidVariable variable;
    // The numbers start as the marker for a missing value instead of 0, because 0 is a real value,
    // for instance the object id used in MakeVariable.
    EXPECT_EQ(variable.GetId(), ORLIX::RapidJsonHelper::lc_int_missing);
    EXPECT_EQ(variable.GetObjectId(), ORLIX::RapidJsonHelper::lc_int_missing);
    EXPECT_EQ(variable.GetClassId(), ORLIX::RapidJsonHelper::lc_int_missing);
    EXPECT_EQ(variable.GetEventType(), ORLIX::RapidJsonHelper::lc_int_missing);
    EXPECT_EQ(variable.GetDataType(), DataTypeUnknow);
    EXPECT_EQ(variable.GetValueDescription(), "");
    // The default value stays invalid until Check has set it.
    EXPECT_FALSE(variable.GetDefaultValue().IsValid());
}

}  // namespace
