/*
 * The tests take their input from the fenced blocks of the documents and from the base projects in
 * docs/projects, and turn each example into project text. CompileProject runs such a text and
 * reduces the JSON reply to an Outcome, which Meets compares with the expect= and row= words. The
 * statements of a rule block first pass through CompileStatements and StatementProject, which put
 * them into a base project; a json project block is compiled as it stands. Compiled blocks depend
 * on reading order, because they are checked against the last rule block seen. The final test
 * compiles nothing and only checks the info strings.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/pointer.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DocBlocks.h"
#include "driver/Exports.h"

// Compiles every example of docs/ through the library's entry point, with the
// plug-in in the program's directory, and holds it to the outcome that its
// block states (see DocBlocks.h).
namespace {

using namespace docs;

// What a compile gave.
struct Outcome {
    // Set apart from the errors, so an outcome may hold both a file and errors; that combination
    // does not count as ok.
    bool fileMade = false;
    // Runs parallel to errorRows: entry i of both belongs to the same error. The exception is an
    // unreadable reply, which leaves the single code -1 and no row.
    std::vector<int> errorCodes;
    std::vector<int> errorRows;  // the "rowNo" of each error
    // Read only by the test of the compiled listings, which compiles with "DebugMessage" set to
    // "true".
    std::vector<std::string> debugTexts;
    std::string errors;  // code and text of every error, one per line
};

// Hands the text over with its length and gets back a buffer with a length of its own, which must
// go back through ReleaseMemory.
Outcome CompileProject(const std::string& project)
{
    int32_t length = 0;
    char* result = Compile(project.data(), static_cast<int32_t>(project.size()), &length);
    // The reply is copied before the buffer is released, because result may not be read after
    // that.
    const std::string text(result, static_cast<std::size_t>(length));
    ReleaseMemory(result);
    Outcome outcome;
    rapidjson::Document document;
    // An unreadable reply becomes an error of its own, so a failing test prints the raw text, and
    // the member lookups below run only on a JSON object.
    if (document.Parse(text.c_str()).HasParseError() || !document.IsObject()) {
        outcome.errors = "unreadable result: " + text;
        outcome.errorCodes.push_back(-1);
        return outcome;
    }
    outcome.fileMade = document["binBase64File"].GetStringLength() > 0;
    // The log is a list of levels, each with a type and its messages. Levels other than "debug"
    // and "error" are passed over.
    for (const rapidjson::Value& level : document["log"].GetArray()) {
        const std::string type = level["type"].GetString();
        for (const rapidjson::Value& message : level["message"].GetArray()) {
            const std::string messageText = message["text"].GetString();
            if (type == "debug")
                outcome.debugTexts.push_back(messageText);
            if (type == "error") {
                outcome.errorCodes.push_back(message["msgCode"].GetInt());
                outcome.errorRows.push_back(message["rowNo"].GetInt());
                outcome.errors += std::to_string(message["msgCode"].GetInt()) + " (rowNo " +
                                  std::to_string(message["rowNo"].GetInt()) + ") " + messageText + "\n";
            }
        }
    }
    return outcome;
}

std::string Written(const rapidjson::Document& document)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return buffer.GetString();
}

// An empty name gives projects/.json, so a block without project= ends at the callers' check that
// the file exists.
std::filesystem::path ProjectPath(const std::string& name)
{
    return std::filesystem::path(DocsDirectory()) / "projects" / (name + ".json");
}

// The base project with its statements replaced: the first statement's text
// by the one statement given, or with "together" the whole list by the
// statements, numbered 1, 2, 3 ...; then the block's set= values and
// config= rows, and "DebugMessage" "true" when verbose. Empty when the
// project cannot be used.
std::string StatementProject(const std::string& base, const Block& block, const std::vector<std::string>& statements,
                             bool verbose)
{
    rapidjson::Document document;
    // Both lists must be non-empty because the single form below writes to list[0] and reads
    // statements.front().
    if (document.Parse(base.c_str()).HasParseError() || !document.IsObject() || !document.HasMember("logicList") ||
        !document["logicList"].IsArray() || document["logicList"].Empty() || statements.empty())
        return "";
    auto& allocator = document.GetAllocator();
    rapidjson::Value& list = document["logicList"];
    if (!block.HasWord("together")) {
        // Only the text of the first row changes. Its other members and further rows of the base
        // project stay and are compiled along with it.
        list[0]["logic"].SetString(statements.front().c_str(), allocator);
    } else {
        list.Clear();
        for (std::size_t at = 0; at < statements.size(); ++at) {
            rapidjson::Value row(rapidjson::kObjectType);
            row.AddMember("no", static_cast<int>(at + 1), allocator);
            row.AddMember("logic", rapidjson::Value(statements[at].c_str(), allocator), allocator);
            list.PushBack(row, allocator);
        }
    }
    // Each setting is a JSON pointer, an equals sign and a JSON value, split at the first equals
    // sign: /logicList/0/no=5 sets that member to the number 5. A string value therefore needs its
    // double quotes. As this runs after the statements are in place, a setting can also change the
    // rows just written.
    for (const std::string& setting : block.Attributes("set")) {
        const std::size_t equals = setting.find('=');
        rapidjson::Document value;
        if (equals == std::string::npos || value.Parse(setting.c_str() + equals + 1).HasParseError())
            return "";
        const rapidjson::Pointer pointer(setting.substr(0, equals).c_str());
        if (!pointer.IsValid())
            return "";
        // The value is copied with the project's allocator, because the small document it was
        // parsed into ends with this pass of the loop.
        pointer.Set(document, rapidjson::Value(value, allocator));
    }
    // Kept in order rather than in a map, since a later entry overwrites an earlier one of the
    // same name. With config=DebugMessage:false and verbose on, the row first gets "false" and
    // then "true".
    std::vector<std::pair<std::string, std::string>> settings;
    for (const std::string& setting : block.Attributes("config")) {
        const std::size_t colon = setting.find(':');
        if (colon == std::string::npos)
            return "";
        settings.emplace_back(setting.substr(0, colon), setting.substr(colon + 1));
    }
    if (verbose)
        settings.emplace_back("DebugMessage", "true");
    // Taken only after the set= values are in, since setting a pointer can replace or move the
    // values that a reference points to. The base project must already have this list, even when
    // there is nothing to configure.
    rapidjson::Value& rows = document["parameterData"]["systemParameterDataLc"]["compileConfigure"];
    for (const auto& [name, value] : settings) {
        bool found = false;
        for (rapidjson::Value& row : rows.GetArray()) {
            // The search goes on after a hit, so if a name stands in several rows they all get the
            // new value.
            if (std::string(row["name"].GetString()) == name) {
                row["description"].SetString(value.c_str(), allocator);
                found = true;
            }
        }
        if (!found) {
            rapidjson::Value row(rapidjson::kObjectType);
            row.AddMember("name", rapidjson::Value(name.c_str(), allocator), allocator);
            row.AddMember("description", rapidjson::Value(value.c_str(), allocator), allocator);
            rows.PushBack(row, allocator);
        }
    }
    return Written(document);
}

// Whether the outcome is the one the block states; says why not. A row of
// -1 asks for no particular "rowNo".
testing::AssertionResult Meets(const Outcome& outcome, const std::string& expect, int row = -1)
{
    // Both conditions count: a reply without errors but also without a file fails, and so does a
    // file that comes with errors.
    if (expect == "ok") {
        if (outcome.errorCodes.empty() && outcome.fileMade)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "expected a file without error, got " << (outcome.fileMade ? "a file" : "no file") << "\n"
               << outcome.errors;
    }
    // One matching error is enough; further errors, or a file made in spite of them, do not
    // matter. Code and row must belong to the same entry: with 5430 at row 1 and 5433 at row 2,
    // asking for 5433 at row 1 fails.
    const int code = std::atoi(expect.c_str());
    for (std::size_t at = 0; at < outcome.errorCodes.size(); ++at) {
        if (outcome.errorCodes[at] == code && (row == -1 || outcome.errorRows[at] == row))
            return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "expected message " << expect
                                       << (row == -1 ? "" : " with rowNo " + std::to_string(row)) << ", got\n"
                                       << (outcome.errors.empty() ? "no error\n" : outcome.errors);
}

// The "rowNo" a block asks for; -1 for none.
int ExpectedRow(const Block& block)
{
    // row=0 is a real request for "rowNo" 0; only a missing or empty word turns into -1.
    const std::string row = block.Attribute("row");
    return row.empty() ? -1 : std::atoi(row.c_str());
}

// An empty line counts as blank too, since the search then finds nothing.
bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// One statement per line that is not blank, in block order and with its own spacing kept.
std::vector<std::string> Statements(const Block& block)
{
    std::vector<std::string> statements;
    for (const std::string& line : block.lines) {
        if (!IsBlank(line))
            statements.push_back(line);
    }
    return statements;
}

// For "a=1 " the last kept character is at 2, so erasing starts at 3. For text of nothing but
// white space the search gives npos, and adding 1 wraps to 0, which erases everything.
std::string TrimmedRight(std::string text)
{
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    return text;
}

// Blocks stay in reading order, document after document. The test of the compiled listings relies
// on this to pair a listing with the rule block before it.
std::vector<Block> AllBlocks()
{
    std::vector<Block> blocks;
    for (const Document& document : ReadDocuments()) {
        for (Block& block : FencedBlocks(document))
            blocks.push_back(std::move(block));
    }
    return blocks;
}

// Accepts "ok" or digits alone: "5430" passes, while an empty word, "-1" and "54a" do not. Callers
// check this before Meets converts the word to a number.
bool IsExpectation(const std::string& expect)
{
    return expect == "ok" || (!expect.empty() && expect.find_first_not_of("0123456789") == std::string::npos);
}

// Compiles the statements of a rule block, each alone, or with "together"
// all at once; the outcomes in order.
std::vector<Outcome> CompileStatements(const Block& block, bool verbose)
{
    const std::string name = block.Attribute("project");
    const std::string base = ReadFile(ProjectPath(name).string());
    // Each inner list is one compile. Three statements make three lists of one, or with "together"
    // one list of three.
    std::vector<std::vector<std::string>> compiles;
    if (block.HasWord("together")) {
        compiles.push_back(Statements(block));
    } else {
        for (const std::string& statement : Statements(block))
            compiles.push_back({statement});
    }
    std::vector<Outcome> outcomes;
    for (const std::vector<std::string>& statements : compiles) {
        const std::string project = StatementProject(base, block, statements, verbose);
        // The first unusable project ends the whole block. The empty result keeps the caller's
        // loop from running, so the cause is reported once instead of once per statement.
        if (project.empty()) {
            ADD_FAILURE() << block.Where() << ": docs/projects/" << name << ".json has no statement to replace,"
                          << " or a config= or set= word cannot be read";
            return {};
        }
        outcomes.push_back(CompileProject(project));
    }
    return outcomes;
}

TEST(DocExamples, EveryBaseProjectCompiles)
{
    const std::filesystem::path directory = std::filesystem::path(DocsDirectory()) / "projects";
    // Without the directory there is nothing to hold to a standard, and the test passes.
    if (!std::filesystem::exists(directory))
        return;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().extension() != ".json")
            continue;
        EXPECT_TRUE(Meets(CompileProject(ReadFile(entry.path().string())), "ok")) << entry.path();
    }
}

TEST(DocExamples, EveryStatementCompilesAsItsBlockStates)
{
    for (const Block& block : AllBlocks()) {
        if (block.Kind() != "rule")
            continue;
        const std::string name = block.Attribute("project");
        const std::string expect = block.Attribute("expect");
        // Checked before any compile, so a badly written block is reported under its own place in
        // the documents and the remaining blocks are still tested.
        if (name.empty() || !IsExpectation(expect) || !std::filesystem::exists(ProjectPath(name))) {
            ADD_FAILURE() << block.Where() << ": a rule block needs project=NAME of docs/projects/NAME.json"
                          << " and expect=ok or expect=NNNN";
            continue;
        }
        const std::vector<std::string> statements = Statements(block);
        // Without this check a block with no statements would yield no outcomes, and the loop
        // below would pass it unseen.
        EXPECT_FALSE(statements.empty()) << block.Where() << ": no statement";
        const std::vector<Outcome> outcomes = CompileStatements(block, false);
        const bool together = block.HasWord("together");
        // Without "together", outcome and statement share the same index. With it there is a
        // single outcome for all statements, so the message does not pick one.
        for (std::size_t at = 0; at < outcomes.size(); ++at)
            EXPECT_TRUE(Meets(outcomes[at], expect, ExpectedRow(block)))
                << block.Where() << ": " << (together ? "the statements together" : statements[at]);
    }
}

TEST(DocExamples, EveryProjectCompilesAsItsBlockStates)
{
    for (const Block& block : AllBlocks()) {
        if (block.Kind() != "json" || !block.HasWord("project"))
            continue;
        const std::string expect = block.Attribute("expect");
        if (!IsExpectation(expect)) {
            ADD_FAILURE() << block.Where() << ": a project block needs expect=ok or expect=NNNN";
            continue;
        }
        std::string project;
        for (const std::string& line : block.lines)
            project += line + "\n";
        EXPECT_TRUE(Meets(CompileProject(project), expect, ExpectedRow(block))) << block.Where();
        const std::string base = block.Attribute("base");
        // base= asks for a second check: the block must equal the named file as parsed JSON. White
        // space and the order of members make no difference, but the order of array elements does.
        if (!base.empty()) {
            rapidjson::Document shown;
            rapidjson::Document file;
            shown.Parse(project.c_str());
            file.Parse(ReadFile(ProjectPath(base).string()).c_str());
            // The parse error is tested as well because two texts that both fail to parse leave
            // two null documents, which would compare equal.
            EXPECT_TRUE(!file.HasParseError() && shown == file)
                << block.Where() << ": the block is not docs/projects/" << base << ".json as it stands";
        }
    }
}

// A "compiled" block lists lines of the verbose log of the rule block just
// above it in the same document; each must be a debug message of the log of
// one of its statements.
TEST(DocExamples, EveryCompiledListingIsWhatTheLogShows)
{
    // Points into the list that the loop below walks and that lives until the loop ends. It is
    // kept after a compiled block, so several listings may follow one rule block.
    const Block* rule = nullptr;
    for (const Block& block : AllBlocks()) {
        if (rule != nullptr && rule->document != block.document)
            rule = nullptr;
        if (block.Kind() == "rule") {
            rule = &block;
            continue;
        }
        if (block.Kind() != "compiled")
            continue;
        if (rule == nullptr || !std::filesystem::exists(ProjectPath(rule->Attribute("project")))) {
            ADD_FAILURE() << block.Where() << ": a compiled block follows a rule block of its document";
            continue;
        }
        std::vector<std::string> shown;
        // The rule block is compiled anew with the debug messages on, and the messages of all its
        // statements go into one list.
        for (const Outcome& outcome : CompileStatements(*rule, true)) {
            for (const std::string& text : outcome.debugTexts)
                shown.push_back(TrimmedRight(text));
        }
        for (const std::string& line : block.lines) {
            if (IsBlank(line))
                continue;
            // A listed line must equal a whole message apart from white space at the end; leading
            // spaces count. The order of the lines and any messages left out of the listing are
            // not checked.
            const bool found = std::find(shown.begin(), shown.end(), TrimmedRight(line)) != shown.end();
            EXPECT_TRUE(found) << block.Where() << ": the log of the statements above does not show\n" << line;
        }
    }
}

// Blocks that look like examples but would be skipped by a slip of the
// info string.
TEST(DocExamples, NoExampleIsSkippedByAMisspeltInfoString)
{
    for (const Block& block : AllBlocks()) {
        const bool expects = !block.Attribute("expect").empty();
        // The same conditions by which the two compiling tests choose their blocks; if those
        // change, this line has to follow.
        const bool checked = block.Kind() == "rule" || (block.Kind() == "json" && block.HasWord("project"));
        // Reads as an implication: a block without expect= passes, and one that has it must be of
        // a compiled kind. The checks below are built the same way.
        EXPECT_TRUE(!expects || checked) << block.Where() << ": expect= on a block that is not compiled";
        EXPECT_TRUE(block.Attribute("project").empty() || block.Kind() == "rule")
            << block.Where() << ": project= on a block that is not a rule block";
        EXPECT_TRUE(block.Attribute("base").empty() || (block.Kind() == "json" && block.HasWord("project")))
            << block.Where() << ": base= on a block that is not a project block";
        const bool changes = !block.Attributes("config").empty() || !block.Attributes("set").empty();
        EXPECT_TRUE((!changes && !block.HasWord("together")) || block.Kind() == "rule")
            << block.Where() << ": config=, set= or together on a block that is not a rule block";
        EXPECT_TRUE(block.Attribute("row").empty() ||
                    (checked && IsExpectation(block.Attribute("expect")) && block.Attribute("expect") != "ok"))
            << block.Where() << ": row= on a block that expects no message";
        if (!checked)
            continue;
        // Starts at 1 because the first word of the info string is not held to the list of known
        // words.
        for (std::size_t at = 1; at < block.info.size(); ++at) {
            const std::string& word = block.info[at];
            // "row=2" gives the key "row=". A word without an equals sign gives npos + 1, which is
            // 0, and so an empty key; then only the bare words project and together are accepted.
            const std::string key = word.substr(0, word.find('=') + 1);
            const bool known = word == "project" || word == "together" || key == "project=" || key == "expect=" ||
                               key == "base=" || key == "config=" || key == "set=" || key == "row=";
            EXPECT_TRUE(known) << block.Where() << ": the word " << word << " means nothing to the tests";
        }
    }
}

}  // namespace
