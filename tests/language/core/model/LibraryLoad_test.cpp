/*
 * Loads the built shared library at run time and calls its exported functions by name. The suite
 * set-up loads it once and keeps what it printed while loading; each test then looks up its
 * exports through the shared handle. When the library file is absent, the tests are skipped.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>

#include "compiler/ISyntaxTreeVistor.h"
#include "model/IOperatorData.h"

// A declaration is enough, since only a null pointer of this type is passed.
class IData;

// Loads the built core library beside this program (the test program holds
// its own copy of the objects, so the library's initialisers run afresh).
namespace {

// Takes the running program's path up to its last slash and adds the library name. readlink writes
// no terminating zero, so the returned length sets the end of the text. If it fails, the directory
// is empty and the bare file name is left.
std::string LibraryPath()
{
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    std::string directory(path, length > 0 ? static_cast<std::size_t>(length) : 0);
    return directory.substr(0, directory.rfind('/') + 1) + "libVantor.so";
}

class LibraryLoadTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // loadOutput stays null in this case, which is how SetUp knows to skip.
        if (access(LibraryPath().c_str(), F_OK) != 0) {
            return;
        }
        // The capture must surround dlopen, because the initialisers print while it runs. RTLD_NOW
        // makes an unresolved symbol fail here instead of at a later call.
        testing::internal::CaptureStdout();
        // Never closed: the library's process-wide objects live until exit.
        library = dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
        loadOutput = new std::string(testing::internal::GetCapturedStdout());
    }

    void SetUp() override
    {
        if (!loadOutput) {
            GTEST_SKIP() << "the core library is not built: " << LibraryPath();
        }
        // A library that exists but does not load is a failure, not a reason to skip.
        ASSERT_NE(library, nullptr) << dlerror();
    }

    // dlsym knows nothing of types, so the signature given must match the export exactly. An
    // unknown name gives null, so check the result before calling it.
    template <typename Function>
    static Function* Export(const char* name)
    {
        return reinterpret_cast<Function*>(dlsym(library, name));
    }

    static void* library;
    static std::string* loadOutput;
};

void* LibraryLoadTest::library = nullptr;
std::string* LibraryLoadTest::loadOutput = nullptr;

TEST_F(LibraryLoadTest, LoadingWritesTheOperatorTableLineOnce) { EXPECT_EQ(*loadOutput, "OperatorData\n"); }

TEST_F(LibraryLoadTest, OperatorTableExportAnswersTheBuiltTable)
{
    auto* getTable = Export<IOperatorData*()>("getGlobalOperatorData");
    ASSERT_NE(getTable, nullptr);
    IOperatorData* table = getTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(getTable(), table);
    EXPECT_EQ(table->GetPattern(), "@|:|,|;|\\+|==|!=|>=|<=|<|>|=|\\(|\\)|\"|!");
}

TEST_F(LibraryLoadTest, TreeExportsWorkTogether)
{
    auto* makeToken = Export<IToken*(const std::string&, int32_t, int32_t, int32_t, int32_t)>("newToken");
    auto* makeNode = Export<ISyntaxTreeNode*(IToken*, ISyntaxTreeNode*)>("newSyntaxTreeNode");
    auto* makeVisitor = Export<ISyntaxTreeVistor*(IData*)>("newSyntaxTreeVistor");
    ASSERT_NE(makeToken, nullptr);
    ASSERT_NE(makeNode, nullptr);
    ASSERT_NE(makeVisitor, nullptr);

    std::unique_ptr<ISyntaxTreeNode> root(makeNode(makeToken(" + ", 2, 5, 5, TokenOperator), nullptr));
    ASSERT_TRUE(root->AddChild(makeNode(makeToken("a", 0, 5, 5, TokenNamedValue), nullptr)));
    ASSERT_TRUE(root->AddChild(makeNode(makeToken("1", 4, 5, 5, TokenConstant), nullptr)));
    // A node made without a token still answers with one, of kind 255.
    std::unique_ptr<ISyntaxTreeNode> empty(makeNode(nullptr, nullptr));
    EXPECT_EQ(empty->GetToken()->GetKind(), 255);

    std::unique_ptr<ISyntaxTreeVistor> visitor(makeVisitor(nullptr));
    EXPECT_EQ(visitor->ToInfixString(root.get()), " a + 1");
    // Children come before their parent in this order, so the root is last.
    EXPECT_EQ(visitor->GetPostOrderNodes(root.get()).back(), root.get());
    EXPECT_EQ(root->ToString(), " a + 1");
}

}  // namespace
