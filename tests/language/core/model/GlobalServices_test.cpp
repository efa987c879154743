/*
 * Checks that the global services and pattern texts work while static objects are still being
 * initialised, and that each service is one object for the whole process. A namespace-scope object
 * calls them as it is constructed and keeps the results, which the tests read later.
 */
#include "model/GlobalServices.h"

#include "model/PatternTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Initialisers of this file run in no defined order relative to the library's;
// the services and patterns must be usable from here all the same.
struct ReadAtLoad {
    // Kept so that a later test can tell whether the service was replaced after start-up.
    ICommonMethod* commonMethod = GlobalCommonMethod.get();
    std::string trimmed = [] {
        std::string text = "  value ";
        GlobalCommonMethod->Trim(text);
        return text;
    }();
    int32_t number = GlobalTypeConvert->StringToInt32("42");
    std::string utf8 = GlobalCodeConvert->AnsiToUtf8("abc");
    std::string fileVersionPattern = FileVersionPattern();
};

// Its constructor makes the calls under test, so a service that was not ready would fail before a
// test body runs.
const ReadAtLoad readAtLoad;

}  // namespace

TEST(GlobalServices, UsableFromAnotherFilesInitialiser)
{
    EXPECT_EQ("value", readAtLoad.trimmed);
    EXPECT_EQ(42, readAtLoad.number);
    EXPECT_EQ("abc", readAtLoad.utf8);
    EXPECT_EQ(FileVersionPattern(), readAtLoad.fileVersionPattern);
}

TEST(GlobalServices, OneObjectOfEachServiceForTheWholeProcess)
{
    ASSERT_NE(nullptr, GlobalCommonMethod.get());
    ASSERT_NE(nullptr, GlobalTypeConvert.get());
    ASSERT_NE(nullptr, GlobalCodeConvert.get());

    EXPECT_EQ(readAtLoad.commonMethod, GlobalCommonMethod.get());
    EXPECT_EQ(GlobalCommonMethod.get(), &*GlobalCommonMethod);
    EXPECT_EQ(GlobalCommonMethod.get(), GlobalCommonMethod.operator->());
    // Relies on the implicit conversion to a plain pointer, which must yield the same object as
    // get().
    const ICommonMethod* asPointer = GlobalCommonMethod;
    EXPECT_EQ(GlobalCommonMethod.get(), asPointer);

    const ITypeConvert* typeConvert = GlobalTypeConvert;
    EXPECT_EQ(typeConvert, GlobalTypeConvert.get());
    EXPECT_EQ(GlobalTypeConvert.get(), &*GlobalTypeConvert);
    const ICodeConvert* codeConvert = GlobalCodeConvert;
    EXPECT_EQ(codeConvert, GlobalCodeConvert.get());
    EXPECT_EQ(GlobalCodeConvert.get(), &*GlobalCodeConvert);
}
