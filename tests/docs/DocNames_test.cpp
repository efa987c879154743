#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ConfigNames.h"
#include "DocBlocks.h"
#include "MessageTable.h"
#include "model/LanguageTables.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"

// The documents name only messages, configuration keys and tables that
// exist, and the project-file document names every key and table. A
// document that does not exist names nothing. What counts as naming:
// - a message: "message NNNN", "messages NNNN, NNNN and NNNN", "msgCode": NNNN
//   or expect=NNNN, anywhere in a document;
// - a configuration key in docs/project-file.md: a code span `"Key"` (a
//   capitalised word in quotes) in a section whose heading holds
//   "configuration"; the names of the "SemanticAnalyzer" entry pass too;
// - a table in docs/project-file.md: a heading whose first code span is a
//   bare word, as in "## The `classList` table".
// Every key must appear in that document's prose as `"Key"`, every table as
// `name`.
namespace {

using namespace docs;

std::set<int> MessageCodes()
{
    std::set<int> codes;
    for (const MessageCode& row : MessageCodeTable)
        codes.insert(row.msgCode);
    for (const MessageTableRow& row : MessageTable)
        codes.insert(row.code);
    return codes;
}

// Every number in the matches of the pattern in the text.
std::vector<int> NumbersIn(const std::string& text, const std::regex& pattern)
{
    static const std::regex number("\\d+");
    std::vector<int> numbers;
    for (std::sregex_iterator match(text.begin(), text.end(), pattern), end; match != end; ++match) {
        const std::string found = match->str();
        for (std::sregex_iterator digits(found.begin(), found.end(), number); digits != end; ++digits)
            numbers.push_back(std::stoi(digits->str()));
    }
    return numbers;
}

// The codes cited as "message NNNN", "messages NNNN, NNNN and NNNN",
// "msgCode": NNNN or expect=NNNN.
std::vector<int> CitedCodes(const std::string& text)
{
    static const std::regex cited(R"(\b[Mm]essages?\s+\d+((,\s*|\s+and\s+|\s+or\s+)\d+)*)");
    static const std::regex field(R"("msgCode"\s*:\s*\d+)");
    static const std::regex expect(R"(\bexpect=\d+)");
    std::vector<int> codes;
    for (const std::regex* pattern : {&cited, &field, &expect}) {
        for (int code : NumbersIn(text, *pattern))
            codes.push_back(code);
    }
    return codes;
}

TEST(DocNames, EveryCitedMessageCodeIsARowOfAMessageTable)
{
    const std::set<int> codes = MessageCodes();
    for (const Document& document : ReadDocuments()) {
        for (int code : CitedCodes(document.text))
            EXPECT_EQ(codes.count(code), 1u) << document.name << " cites message " << code << ", which no table has";
    }
}

TEST(DocNames, CitationsAreFoundInEveryForm)
{
    EXPECT_EQ(CitedCodes("gives message 5384; messages 3210, 3211 and 10000 or \"msgCode\": 2006 and expect=5505"),
              (std::vector<int>{5384, 3210, 3211, 10000, 2006, 5505}));
}

// The tables the loader reads: those of the project document (as the record
// writes them), the parameter groups and the tables inside them, and the
// plug-in's tables.
std::set<std::string> TableNames()
{
    rapidjson::Document written;
    written.Parse(LanguageTables().ToJsonString().c_str());
    std::set<std::string> names;
    for (const auto& member : written.GetObject())
        names.insert(member.name.GetString());
    using namespace ParameterKeys;
    using namespace ConfigTables;
    for (const char* name : {AppParameterDataVm, AppParameterDataLc, SystemParameterDataVm, SystemParameterDataLc,
                             CompileConfigure, LogicObjectRelated, MacroData, PlanarTables, AppVariable,
                             LanguageElementConfig, UserElementConfig, RegionConfig, ScenePageConfig})
        names.insert(name);
    return names;
}

std::set<std::string> ConfigurationKeys()
{
    using namespace ConfigKeys;
    return {DebugMessage,
            VMFileType,
            VMAppFileType,
            EncryptionType,
            EncryptionKey,
            CompilerSysFileVersion,
            CompilerAppFileVersion,
            VMSysFileVersion,
            VMAppFileVersion,
            VirtualMachineType,
            LogicStorageFormat,
            VMFileVariableRule,
            LogicAmountPerEvent,
            BytesPerLogic,
            TokensPerSublogic,
            BytesPerFile,
            LibSemanticAnalyzer,
            SemanticAnalyzer,
            ConfigSettings::LanguageType,
            ConfigSettings::LightMax};
}

// Words that stand in the configuration as values: the names of the
// "SemanticAnalyzer" entry.
std::set<std::string> ConfigurationValueWords()
{
    using namespace GeneratorNames;
    return {Const, Function, Variable, Delay, WorkingDay, Time, LunarCalendar, Timeout};
}

const char* const ProjectFileDocument = "project-file.md";

// The heading lines of a document's prose: level and text.
std::vector<std::pair<std::size_t, std::string>> Headings(const std::string& prose)
{
    std::vector<std::pair<std::size_t, std::string>> headings;
    std::istringstream stream(prose);
    for (std::string line; std::getline(stream, line);) {
        const std::size_t level = line.find_first_not_of('#');
        if (level > 0 && level != std::string::npos && line[level] == ' ')
            headings.emplace_back(level, line.substr(level + 1));
    }
    return headings;
}

// The prose of the sections whose heading holds the word (any letter case),
// each up to the next heading of the same or a higher level.
std::string SectionsAbout(const std::string& prose, const std::string& word)
{
    const auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return text;
    };
    std::string sections;
    std::istringstream stream(prose);
    std::size_t inside = 0;  // the level of the section being read; 0 outside
    for (std::string line; std::getline(stream, line);) {
        const std::size_t level = line.find_first_not_of('#');
        const bool heading = level > 0 && level != std::string::npos && line[level] == ' ';
        if (heading && inside != 0 && level <= inside)
            inside = 0;
        if (heading && inside == 0 && lower(line).find(word) != std::string::npos)
            inside = level;
        if (inside != 0)
            sections += line + "\n";
    }
    return sections;
}

// The texts of the code spans `...` of a text.
std::vector<std::string> CodeSpans(const std::string& text)
{
    static const std::regex span("`([^`\n]+)`");
    std::vector<std::string> spans;
    for (std::sregex_iterator match(text.begin(), text.end(), span), end; match != end; ++match)
        spans.push_back((*match)[1].str());
    return spans;
}

bool IsBareWord(const std::string& text) { return std::regex_match(text, std::regex("[A-Za-z][A-Za-z0-9]*")); }

// `"Key"`: a word in double quotes that begins with a capital letter.
bool IsQuotedKey(const std::string& text) { return std::regex_match(text, std::regex("\"[A-Z][A-Za-z0-9]*\"")); }

TEST(DocNames, TheProjectFileDocumentNamesOnlyKeysAndTablesThatExist)
{
    const Document document = ReadDocument(ProjectFileDocument);
    const std::string prose = Prose(document);
    const std::set<std::string> keys = ConfigurationKeys();
    const std::set<std::string> values = ConfigurationValueWords();
    for (const std::string& span : CodeSpans(SectionsAbout(prose, "configuration"))) {
        if (!IsQuotedKey(span))
            continue;
        const std::string word = span.substr(1, span.size() - 2);
        EXPECT_TRUE(keys.count(word) == 1 || values.count(word) == 1)
            << ProjectFileDocument << ": the configuration has no key " << span;
    }
    const std::set<std::string> tables = TableNames();
    for (const auto& [level, heading] : Headings(prose)) {
        const std::vector<std::string> spans = CodeSpans(heading);
        if (!spans.empty() && IsBareWord(spans.front())) {
            EXPECT_EQ(tables.count(spans.front()), 1u) << ProjectFileDocument << ": the loader reads no table `"
                                                       << spans.front() << "` (heading \"" << heading << "\")";
        }
    }
}

TEST(DocNames, TheProjectFileDocumentNamesEveryKeyAndTable)
{
    const Document document = ReadDocument(ProjectFileDocument);
    if (document.text.empty())
        return;
    const std::vector<std::string> spans = CodeSpans(Prose(document));
    const std::set<std::string> named(spans.begin(), spans.end());
    for (const std::string& key : ConfigurationKeys())
        EXPECT_EQ(named.count("\"" + key + "\""), 1u) << ProjectFileDocument << " never names `\"" << key << "\"`";
    for (const std::string& table : TableNames())
        EXPECT_EQ(named.count(table), 1u) << ProjectFileDocument << " never names `" << table << "`";
}

TEST(DocNames, SectionsAndHeadingsAreReadAsMarkdownHasThem)
{
    const std::string prose = "# Project\n## Configuration keys\n`\"A\"`\n### Details\n`\"B\"`\n"
                              "## Tables\n`\"C\"`\n## The `classList` table\n";
    EXPECT_EQ(CodeSpans(SectionsAbout(prose, "configuration")), (std::vector<std::string>{"\"A\"", "\"B\""}));
    const auto headings = Headings(prose);
    ASSERT_EQ(headings.size(), 5u);
    EXPECT_EQ(headings[4], (std::pair<std::size_t, std::string>{2, "The `classList` table"}));
    EXPECT_EQ(TableNames().count("classList"), 1u);
    EXPECT_EQ(TableNames().count("regionConfig"), 1u);
}

}  // namespace
