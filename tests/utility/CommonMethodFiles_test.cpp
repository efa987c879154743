/*
 * Checks the parts of CommonMethod that touch the system: files, directories, time, processor
 * clock and plug-in loading, using Linux facilities such as /proc and /dev/full. File tests run in
 * a temporary directory made by SetUp and removed by TearDown, and their helpers mostly prepare
 * and inspect files with the standard library, so that a method is not judged by itself. Plug-in
 * tests load real libraries from the directory of this program. They compare whole error messages,
 * so a change of wording in CreateObject must be repeated here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CommonMethod.h"
#include "platform/Clock.h"

namespace {

namespace fs = std::filesystem;
using Bytes = ICommonMethod::Bytes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The error of a plug-in that is not found: the files looked for beside this
// program (the Tessel code is linked into it, so there is no library
// directory), or none for a name that is refused.
std::string MissingLibraryError(const std::string& name, const std::vector<std::string>& files)
{
    // Both forms of the message start with the configured name as the caller gave it, not with a
    // file name made from it.
    std::string error = "CreateObject: " + name + "; Load DLL Error or DLL not exist";
    if (files.empty()) {
        return error + "; not looked for: the name is no plain file name";
    }
    error += "; looked for ";
    for (const std::string& file : files) {
        // Comparing addresses finds the first element, so the comma goes between files only. For
        // X.dll the list reads "<dir>/libX.so, <dir>/X.so", in the order of the search.
        error += (&file == &files.front() ? "" : ", ") + CommonMethod().GetExeDirectory() + "/" + file;
    }
    return error;
}

// Each test works in a directory of its own, removed afterwards.
class CommonMethodFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test name and the process id make the directory unique, so tests running in parallel
        // processes do not disturb each other.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("tessel_" + std::string(test->name()) + "_" + std::to_string(getpid()));
        // A run that was killed may have left a directory of the same name. create_directory
        // returns false for one that exists, so the assertion below would fail.
        fs::remove_all(root_);
        ASSERT_TRUE(fs::create_directory(root_));
    }

    void TearDown() override { fs::remove_all(root_); }

    std::string PathOf(const std::string& name) const { return (root_ / name).string(); }

    // The stream is a temporary: it is closed at the end of the statement, so the content is in
    // the file before the method under test opens it. An existing file is replaced.
    void MakeFile(const std::string& name, const std::string& content) const
    {
        std::ofstream(root_ / name, std::ios::binary) << content;
    }

    // Reads the raw bytes without the methods under test. A missing file gives an empty text, so
    // it looks like an empty file here.
    std::string FileContent(const std::string& name) const
    {
        std::ifstream file(root_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    const CommonMethod method;
    fs::path root_;
};

TEST_F(CommonMethodFilesTest, ReadTextFileAppendsLinesEndedByLineFeeds)
{
    // "\r\n" becomes "\n" and a last line without an end gets one, but an empty file adds no line.
    // A "\r" that is not before "\n" stays, and a NUL is an ordinary character.
    const struct {
        std::string content;
        std::string appended;
    } cases[] = {
        {"a\r\nb", "a\nb\n"},
        {"a\r\nb\r\n", "a\nb\n"},
        {"", ""},
        {"\n", "\n"},
        {"a\r\n\r\n", "a\n\n"},
        {"a\rb", "a\rb\n"},
        {std::string("a\0b\n", 4), std::string("a\0b\n", 4)},
        {"中文\r\n", "中文\n"},
    };
    for (const auto& c : cases) {
        MakeFile("text.txt", c.content);
        // The text starts with "x" to show that the file is appended behind it.
        std::string text = "x";
        EXPECT_TRUE(method.ReadTextFile(PathOf("text.txt"), text));
        EXPECT_EQ(text, "x" + c.appended) << ::testing::PrintToString(c.content);
    }
}

TEST_F(CommonMethodFilesTest, ReadTextFileNeverClearsTheText)
{
    MakeFile("text.txt", "a\r\nb");
    // Reading twice doubles the content, so a caller who reuses a string has to clear it. The two
    // failing reads, of a missing file and of a directory, add nothing.
    std::string text;
    EXPECT_TRUE(method.ReadTextFile(PathOf("text.txt"), text));
    EXPECT_TRUE(method.ReadTextFile(PathOf("text.txt"), text));
    EXPECT_EQ(text, "a\nb\na\nb\n");

    EXPECT_FALSE(method.ReadTextFile(PathOf("missing.txt"), text));
    EXPECT_FALSE(method.ReadTextFile(root_.string(), text));
    EXPECT_EQ(text, "a\nb\na\nb\n");
}

TEST_F(CommonMethodFilesTest, ReadBinaryFileReplacesTheVectorWithEveryByte)
{
    // The length is given because the content starts with a NUL, at which the string would
    // otherwise end. The literal is split so that the "e" of "end" is not read as a further hex
    // digit of \x1A.
    const std::string content("\x00\r\n\xFF\x1A"
                              "end",
                              8);
    MakeFile("data.bin", content);
    // Unlike the text reader, this one replaces what the vector holds.
    Bytes bytes{9, 9};
    EXPECT_TRUE(method.ReadBinaryFile(PathOf("data.bin"), bytes));
    EXPECT_EQ(bytes, Bytes(content.begin(), content.end()));

    MakeFile("empty.bin", "");
    EXPECT_TRUE(method.ReadBinaryFile(PathOf("empty.bin"), bytes));
    EXPECT_THAT(bytes, IsEmpty());

    for (const std::string& path : {PathOf("missing.bin"), root_.string()}) {
        // Filled again for each path, because a failed read must clear the old bytes too.
        bytes = {9, 9};
        EXPECT_FALSE(method.ReadBinaryFile(path, bytes)) << path;
        EXPECT_THAT(bytes, IsEmpty()) << path;
    }
}

TEST_F(CommonMethodFilesTest, ReadBinaryFileReadsFilesThatReportNoSize)
{
    // Files under /proc report a size of 0 although they have content, so a reader that trusts the
    // size would return nothing.
    Bytes bytes;
    EXPECT_TRUE(method.ReadBinaryFile("/proc/self/status", bytes));
    EXPECT_FALSE(bytes.empty());
}

TEST_F(CommonMethodFilesTest, WriteBytesToFileReplacesTheWholeFile)
{
    // The old content is longer than the new, so any byte left of it would show behind the three
    // written.
    MakeFile("out.bin", "a much longer content");
    const unsigned char bytes[] = {0x00, 0x0A, 0xFF};
    EXPECT_TRUE(method.WriteBytesToFile(PathOf("out.bin"), bytes, 3));
    EXPECT_EQ(FileContent("out.bin"), std::string("\x00\n\xFF", 3));

    EXPECT_TRUE(method.WriteBytesToFile(PathOf("new.bin"), bytes, 2));
    EXPECT_EQ(FileContent("new.bin"), std::string("\x00\n", 2));
}

TEST_F(CommonMethodFilesTest, WriteBytesToFileRefusesNothingToWriteWithoutTouchingTheFile)
{
    // A length of zero or less and an empty vector are refused before the file is opened, so no
    // empty file appears. An empty file therefore cannot be made this way.
    const unsigned char bytes[] = {1};
    EXPECT_FALSE(method.WriteBytesToFile(PathOf("zero.bin"), bytes, 0));
    EXPECT_FALSE(method.WriteBytesToFile(PathOf("negative.bin"), bytes, -1));
    EXPECT_FALSE(method.WriteVectorToFile(PathOf("empty.bin"), {}));
    EXPECT_FALSE(fs::exists(root_ / "zero.bin"));
    EXPECT_FALSE(fs::exists(root_ / "negative.bin"));
    EXPECT_FALSE(fs::exists(root_ / "empty.bin"));
}

TEST_F(CommonMethodFilesTest, WritesReportFailuresOfOpenWriteAndClose)
{
    const Bytes bytes{1, 2, 3};
    // Missing directories are not created by a write; the caller has to make them first.
    EXPECT_FALSE(method.WriteVectorToFile(PathOf("no/such/dir.bin"), bytes));
    EXPECT_FALSE(method.WriteVectorToFile(root_.string(), bytes));
    // The device accepts the open but fails every write with "no space left".
    EXPECT_FALSE(method.WriteVectorToFile("/dev/full", bytes));
    // Through a buffered stream so few bytes may fail only when they are flushed or closed, so
    // those results have to count as well.
    EXPECT_FALSE(method.WriteBytesToFile("/dev/full", bytes.data(), 3));
}

TEST_F(CommonMethodFilesTest, WriteVectorToFileWritesTheVector)
{
    // The line end and the trailing zero must come back unchanged: nothing is translated, and no
    // byte ends the data.
    const Bytes bytes{'r', '\r', '\n', 0};
    EXPECT_TRUE(method.WriteVectorToFile(PathOf("out.bin"), bytes));
    Bytes read;
    EXPECT_TRUE(method.ReadBinaryFile(PathOf("out.bin"), read));
    EXPECT_EQ(read, bytes);
}

TEST_F(CommonMethodFilesTest, BackslashesSeparateDirectoriesToo)
{
    // The backslash at the end adds no further level. The checks through fs::path use "/", as a
    // backslash would be part of a file name on Linux.
    ASSERT_TRUE(method.CreateDirectories(PathOf("a\\b\\")));
    EXPECT_TRUE(fs::is_directory(root_ / "a" / "b"));
    const Bytes bytes{1};
    EXPECT_TRUE(method.WriteVectorToFile(PathOf("a\\b\\f.bin"), bytes));
    Bytes read;
    EXPECT_TRUE(method.ReadBinaryFile(PathOf("a/b/f.bin"), read));
    EXPECT_EQ(read, bytes);
    EXPECT_TRUE(method.DirectoryExists(PathOf("a\\b")));
    EXPECT_THAT(method.ListDirectory(PathOf("a\\b")), ElementsAre("f.bin"));
}

TEST_F(CommonMethodFilesTest, GbkTrailBytesInPathsAreNoSeparators)
{
    // 誠 is D5 5C in GBK: its second byte is no '\'.
    ASSERT_TRUE(method.CreateDirectories(PathOf("誠\\x")));
    // The expected name is given in bytes. Splitting at the 5C would have made a directory named
    // D5 with others below it.
    EXPECT_TRUE(fs::is_directory(root_ / std::string("\xD5\x5C") / "x"));
    // A single entry proves that no stray directory was made beside the right one.
    EXPECT_THAT(method.ListDirectory(root_.string()), ElementsAre(std::string("\xD5\x5C")));
}

TEST_F(CommonMethodFilesTest, DirectoryTestsAreTrueForDirectoriesOnly)
{
    MakeFile("file.txt", "x");
    fs::create_directory(root_ / "sub");
    // A slash at the end does not matter, and an empty path is no directory rather than the
    // current one. Both methods have to agree on each case.
    const struct {
        std::string path;
        bool expected;
    } cases[] = {
        {PathOf("sub"), true},       {PathOf("sub/"), true},     {root_.string(), true},
        {PathOf("file.txt"), false}, {PathOf("missing"), false}, {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(method.DirectoryExists(c.path), c.expected) << c.path;
        EXPECT_EQ(method.IsDirectory(c.path), c.expected) << c.path;
    }
}

TEST_F(CommonMethodFilesTest, CreateDirectoriesMakesEveryMissingLevel)
{
    EXPECT_TRUE(method.CreateDirectories(PathOf("a/b")));
    EXPECT_TRUE(fs::is_directory(root_ / "a" / "b"));
    // A directory that is already there counts as success, so callers need not test for it first.
    EXPECT_TRUE(method.CreateDirectories(PathOf("a/b")));
    // Doubled and trailing slashes make no empty level.
    EXPECT_TRUE(method.CreateDirectories(PathOf("a//c/d/")));
    EXPECT_TRUE(fs::is_directory(root_ / "a" / "c" / "d"));
}

TEST_F(CommonMethodFilesTest, CreateDirectoriesFailsWhereALevelIsAFile)
{
    MakeFile("file", "x");
    // An existing file is a failure even as the last level, where an existing directory would be a
    // success.
    EXPECT_FALSE(method.CreateDirectories(PathOf("file")));
    EXPECT_FALSE(method.CreateDirectories(PathOf("file/b")));
    EXPECT_FALSE(fs::exists(root_ / "file" / "b"));
    // Levels made before the failure stay.
    EXPECT_FALSE(method.CreateDirectories(PathOf("made/../file/x")));
    // The levels are made from left to right: "made" exists before the path goes back up and fails
    // at the file. A caller cannot take failure to mean that nothing changed.
    EXPECT_TRUE(fs::is_directory(root_ / "made"));
    // There is no level to make, and this counts as failure, not as nothing to do.
    EXPECT_FALSE(method.CreateDirectories(""));
}

TEST_F(CommonMethodFilesTest, ListDirectoryGivesTheNamesOfItsEntries)
{
    MakeFile("x.txt", "x");
    fs::create_directory(root_ / "sub");
    MakeFile("sub/inner.txt", "x");
    // ElementsAre also checks the order: "sub" comes first although it was made after x.txt. The
    // entries are bare names, without "." and "..", and the content of "sub" is not listed.
    EXPECT_THAT(method.ListDirectory(root_.string()), ElementsAre("sub", "x.txt"));
    EXPECT_THAT(method.ListDirectory(PathOf("sub")), ElementsAre("inner.txt"));
    // A file and a missing path give the same empty list as an empty directory, so a caller who
    // must tell them apart has to ask DirectoryExists.
    EXPECT_THAT(method.ListDirectory(PathOf("x.txt")), IsEmpty());
    EXPECT_THAT(method.ListDirectory(PathOf("missing")), IsEmpty());
    fs::create_directory(root_ / "empty");
    EXPECT_THAT(method.ListDirectory(PathOf("empty")), IsEmpty());
}

TEST(CommonMethodExeDirectoryTest, IsTheDirectoryOfTheRunningProgram)
{
    const std::string directory = CommonMethod().GetExeDirectory();
    // The kernel's link to the running program gives the answer independently of the working
    // directory.
    EXPECT_EQ(directory, fs::canonical("/proc/self/exe").parent_path().string());
    ASSERT_FALSE(directory.empty());
    // Callers add the separator themselves, as MissingLibraryError does.
    EXPECT_NE(directory.back(), '/');
}

TEST(CommonMethodTimeTest, GetCurrentTimeTextFormatsTheLocalTime)
{
    const auto today = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[32];
        return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d", &local));
    };
    const CommonMethod method;
    // The date is taken before and after the call because midnight may fall in between; the text
    // must then match one of the two.
    const std::string before = today();
    const std::string text = method.GetCurrentTimeText("%Y-%m-%d");
    const std::string after = today();
    EXPECT_TRUE(text == before || text == after) << text;
    EXPECT_EQ(method.GetCurrentTimeText("date: %%"), "date: %");
}

TEST(CommonMethodTimeTest, GetCurrentTimeTextGivesEmptyTextWhenTheResultDoesNotFit)
{
    const CommonMethod method;
    // 127 characters is the longest result that is returned; one more gives an empty text, not a
    // shortened one.
    EXPECT_EQ(method.GetCurrentTimeText(std::string(127, 'x')), std::string(127, 'x'));
    EXPECT_EQ(method.GetCurrentTimeText(std::string(128, 'x')), "");
    std::string years;
    // The limit is on the result, not the format: the format has only 80 characters, but forty
    // years of four digits make 160.
    for (int i = 0; i < 40; ++i) {
        years += "%Y";
    }
    EXPECT_EQ(method.GetCurrentTimeText(years), "");
}

TEST(CommonMethodTimeTest, GetCurrentTimeTextSurvivesUndefinedConversions)
{
    const CommonMethod method;
    // The C standard does not define these conversions, so the results are not compared; the calls
    // only have to return.
    for (const char* format : {"%Q", "%", "%E", "%O", "%5", "abc%"}) {
        method.GetCurrentTimeText(format);
    }
}

TEST(CommonMethodClockTest, GetClockMillisecondsCountsProcessorTime)
{
    const CommonMethod method;
    const int start = method.GetClockMilliseconds();
    EXPECT_GE(start, 0);
    // A fiftieth of a second of processor time, 20 milliseconds. The loop below has to keep the
    // processor busy, because this clock hardly moves while a program sleeps.
    const std::clock_t until = std::clock() + CLOCKS_PER_SEC / 50;
    while (std::clock() < until) {}
    // Rounding down cannot lose a millisecond here: the wait starts after the first reading, and
    // adding 20 whole milliseconds raises the rounded value by at least 20.
    EXPECT_GE(method.GetClockMilliseconds() - start, 20);
}

TEST(CommonMethodClockTest, TicksConvertWithoutOverflowOfTheProduct)
{
    // 36 minutes are 2160 seconds, at a million ticks each 2,160,000,000 ticks. That is already
    // more than a signed 32-bit number holds, before any multiplication by 1000.
    const long long minutes36 = 36LL * 60;
    EXPECT_EQ(platform::TicksToMilliseconds(minutes36 * 1000000, 1000000), 2160000);
    EXPECT_EQ(platform::TicksToMilliseconds(minutes36 * 1000, 1000), 2160000);
    EXPECT_EQ(platform::TicksToMilliseconds(2147483647LL, 1000), 2147483647);
    // 1999 ticks are 1.999 milliseconds, and the fraction is cut off, not rounded.
    EXPECT_EQ(platform::TicksToMilliseconds(1999, 1000000), 1);
    // The rate is below 1000 per second, so dividing it by 1000 first would give zero. 2500 ticks
    // at 100 per second are 25 seconds.
    EXPECT_EQ(platform::TicksToMilliseconds(2500, 100), 25000);
}

class CommonMethodPluginTest : public ::testing::Test {
protected:
    const CommonMethod method;
};

TEST_F(CommonMethodPluginTest, LoadsAPluginByItsConfiguredName)
{
    // libTesselTestPlugin.so lies beside this program; its factory returns its argument.
    for (const char* name : {"TesselTestPlugin.dll", "TesselTestPlugin.DLL", "TesselTestPlugin"}) {
        // Only the address matters: getting it back proves that the argument reached the factory
        // and that its result was passed on unchanged.
        int argument = 0;
        void* module = nullptr;
        std::string error = "untouched";
        EXPECT_EQ(method.CreateObject(name, module, &argument, error), &argument) << name;
        EXPECT_NE(module, nullptr) << name;
        EXPECT_EQ(error, "untouched") << name;
        // A library that was loaded is released through its handle; success leaves the error text
        // alone here as well.
        method.FreeObjectLibrary(module, error);
        EXPECT_EQ(error, "untouched") << name;
    }
}

TEST_F(CommonMethodPluginTest, ReturnsANullFactoryResultWithTheHandleSet)
{
    // A null result does not by itself mean failure. The handle and the empty error text show that
    // the library was loaded and its factory ran.
    void* module = nullptr;
    std::string error;
    EXPECT_EQ(method.CreateObject("TesselTestPlugin.dll", module, nullptr, error), nullptr);
    EXPECT_NE(module, nullptr);
    EXPECT_EQ(error, "");
}

TEST_F(CommonMethodPluginTest, FailsForALibraryThatCannotBeFound)
{
    void* module = nullptr;
    std::string error;
    int argument = 0;
    EXPECT_EQ(method.CreateObject("NoSuchPlugin.dll", module, &argument, error), nullptr);
    // The name loses its ".dll" and is tried with the "lib" prefix first, then without it; the
    // message lists both files in that order.
    EXPECT_EQ(error, MissingLibraryError("NoSuchPlugin.dll", {"libNoSuchPlugin.so", "NoSuchPlugin.so"}));
    EXPECT_EQ(module, nullptr);
}

TEST_F(CommonMethodPluginTest, TakesANameEndingInSoAsTheLibrarysOwnFileName)
{
    int argument = 0;
    void* module = nullptr;
    std::string error = "untouched";
    EXPECT_EQ(method.CreateObject("libTesselTestPlugin.so", module, &argument, error), &argument);
    EXPECT_NE(module, nullptr);
    EXPECT_EQ(error, "untouched");
    method.FreeObjectLibrary(module, error);

    // Set back to null so that the checks in the loop below show that failing calls leave no
    // handle.
    module = nullptr;
    EXPECT_EQ(method.CreateObject("TesselNoFactoryPlugin.so", module, &argument, error), nullptr);
    EXPECT_EQ(error, "CreateObject: TesselNoFactoryPlugin.so; " + CommonMethod().GetExeDirectory() +
                         "/TesselNoFactoryPlugin.so has no factory createObject");

    // Only the file of that name (the test plug-in's has the "lib" prefix);
    // a ".dll" name stays the configured name of libX.so or X.so.
    const struct {
        std::string name;
        std::vector<std::string> files;
    } missing[] = {
        {"TesselTestPlugin.so", {"TesselTestPlugin.so"}},
        {"libTesselTestPlugin.so.dll", {"liblibTesselTestPlugin.so.so", "libTesselTestPlugin.so.so"}},
    };
    // The ".so" within "libTesselTestPlugin.so.dll" has no special meaning, as the name does not
    // end in it: only ".dll" is removed, and "lib" and ".so" are added around the rest.
    for (const auto& m : missing) {
        EXPECT_EQ(method.CreateObject(m.name, module, &argument, error), nullptr) << m.name;
        EXPECT_EQ(error, MissingLibraryError(m.name, m.files));
        EXPECT_EQ(module, nullptr) << m.name;
    }
}

TEST_F(CommonMethodPluginTest, RefusesNamesThatNameAPath)
{
    const std::string beside = CommonMethod().GetExeDirectory() + "/libTesselTestPlugin.so";
    // The full path leads to a library that exists, so its refusal below must come from the form
    // of the name and not from a missing file.
    ASSERT_TRUE(fs::exists(beside));
    for (const std::string& name : {beside, std::string("./TesselTestPlugin.dll"), std::string("bin/TesselTestPlugin"),
                                    std::string("..\\bin\\TesselTestPlugin.dll"),
                                    std::string(".\\TesselTestPlugin.dll"), std::string("..TesselTestPlugin"),
                                    std::string(""), std::string(".dll"), std::string("TesselTestPlugin\0/x", 19)}) {
        // The names hold a slash, a backslash or "..", or leave nothing once ".dll" is removed.
        // The last has a NUL inside: read as a C string it would end there and name the real
        // plug-in, so the whole length must be checked.
        void* module = nullptr;
        std::string error;
        int argument = 0;
        EXPECT_EQ(method.CreateObject(name, module, &argument, error), nullptr) << name;
        EXPECT_EQ(error, MissingLibraryError(name, {})) << name;
        EXPECT_EQ(module, nullptr) << name;
    }
}

TEST_F(CommonMethodPluginTest, FailsForALibraryWithoutTheFactory)
{
    // Found as TesselNoFactoryPlugin.so, the second name that is tried.
    void* module = nullptr;
    std::string error;
    int argument = 0;
    // The message names the configured name and the file that was loaded.
    EXPECT_EQ(method.CreateObject("TesselNoFactoryPlugin.dll", module, &argument, error), nullptr);
    EXPECT_EQ(error, "CreateObject: TesselNoFactoryPlugin.dll; " + CommonMethod().GetExeDirectory() +
                         "/TesselNoFactoryPlugin.so has no factory createObject");
    // The library was opened, but the caller gets no handle and so has nothing to free.
    EXPECT_EQ(module, nullptr);
}

// This lets a caller release its handle without asking whether CreateObject succeeded.
TEST_F(CommonMethodPluginTest, FreeObjectLibraryIgnoresANullHandle)
{
    std::string error = "untouched";
    method.FreeObjectLibrary(nullptr, error);
    EXPECT_EQ(error, "untouched");
}

}  // namespace
