// Writes the reference of the compile messages (docs/messages.md): every row
// of the core's message-code table and of the plug-in's message table, as the
// tables hold it, each with the guidance for its code taken from a guide
// file. With --check it compares a document with what it would write, so that
// the document cannot drift from the tables.
//
// The guide file (UTF-8) is Markdown with directives at the start of a line:
//   @@ text            a comment, not written
//   @section CODE TITLE  a heading; the rows from the one of that code on go
//                      under it, after the Markdown lines that follow it
//   @code CODE         the guidance of the code's row, in the lines
//                      "when: ..." and "do: ..." (a line that starts with
//                      neither continues the one before); a code that has
//                      several rows has one entry per row, in table order:
//                      "@code CODE/1", "@code CODE/2"...
//                      Lines "example: PROJECT [CHANGES] STATEMENT" (one line
//                      each) show the message: after the section's table
//                      they are written as blocks "rule project=PROJECT
//                      expect=CODE [CHANGES]", which the docs tests compile
//                      against docs/projects/PROJECT.json, so that what
//                      "when:" says is checked. CHANGES are the words of such
//                      a block that change the project: set=/POINTER=JSON,
//                      config=KEY:VALUE.
// The Markdown before the first directive opens the document.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MessageTable.h"
#include "Tessel.h"
#include "model/MessageCodeTable.h"

namespace {

const char* const Usage = "usage: messagedoc GUIDE [DOCUMENT]\n"
                          "       messagedoc --check GUIDE DOCUMENT\n"
                          "\n"
                          "Writes the message reference from the message tables of the core and the\n"
                          "plug-in and the guidance in GUIDE, to DOCUMENT or to standard output.\n"
                          "--check fails, naming the first difference, when DOCUMENT is not what it\n"
                          "would write. Either fails when a row has no guidance or the guidance\n"
                          "names a code that no row has.\n";

// One message row, its description in UTF-8; `key` names its guidance.
struct Row {
    int32_t code;
    std::string description;
    std::string key;
};

// A statement that gives the message, compiled against a docs project with
// the changes that its block's info words make.
struct Example {
    std::string project;
    std::vector<std::string> changes;
    std::string statement;
};

struct Guidance {
    std::string when;
    std::string action;
    std::vector<Example> examples;
    int line = 0;
};

struct Section {
    std::string title;
    std::vector<std::string> intro;
};

struct Guide {
    std::vector<std::string> opening;
    std::map<int32_t, Section> sections;  // by the code of the first row
    std::map<std::string, Guidance> entries;  // by row key
};

// The faults found in the guide or in the tables, each on a line.
using Faults = std::vector<std::string>;

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool ReadCode(const std::string& text, int32_t& code)
{
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    code = static_cast<int32_t>(std::stol(text));
    return true;
}

bool IsChange(const std::string& word) { return StartsWith(word, "set=/") || StartsWith(word, "config="); }

// "PROJECT [CHANGES] STATEMENT"; false when the statement is missing.
bool ReadExample(const std::string& text, Example& example)
{
    std::istringstream words(text);
    words >> example.project;
    std::string rest;
    std::getline(words, rest);
    rest = Trimmed(rest);
    while (!rest.empty()) {
        const std::size_t blank = rest.find(' ');
        const std::string word = rest.substr(0, blank);
        if (!IsChange(word))
            break;
        example.changes.push_back(word);
        rest = blank == std::string::npos ? "" : Trimmed(rest.substr(blank + 1));
    }
    example.statement = rest;
    return !example.project.empty() && !example.statement.empty();
}

// The rows of both tables, the core's first, each in table order; a code
// that several rows of one table share gives them the keys CODE/1, CODE/2...
std::vector<Row> TableRows(const ICodeConvert& convert)
{
    std::vector<Row> rows;
    const auto add = [&rows, &convert](int32_t code, const char* description) {
        rows.push_back({code, convert.AnsiToUtf8(description), std::to_string(code)});
    };
    for (const MessageCode& row : MessageCodeTable)
        add(row.msgCode, row.codeDesc);
    for (const MessageTableRow& row : MessageTable)
        add(row.code, row.description);
    std::map<std::string, std::vector<Row*>> byKey;
    for (Row& row : rows)
        byKey[row.key].push_back(&row);
    for (auto& [key, shared] : byKey) {
        if (shared.size() < 2)
            continue;
        for (std::size_t n = 0; n < shared.size(); ++n)
            shared[n]->key = key + "/" + std::to_string(n + 1);
    }
    return rows;
}

Guide ReadGuide(std::istream& in, Faults& faults)
{
    Guide guide;
    enum class Place { Opening, SectionIntro, Entry } place = Place::Opening;
    std::vector<std::string>* intro = nullptr;
    Guidance* entry = nullptr;
    std::string* field = nullptr;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string at = "guide line " + std::to_string(number) + ": ";
        if (StartsWith(line, "@@"))
            continue;
        if (StartsWith(line, "@section ")) {
            std::istringstream words(line.substr(9));
            std::string codeText;
            words >> codeText;
            int32_t code = 0;
            std::string title;
            std::getline(words, title);
            title = Trimmed(title);
            if (!ReadCode(codeText, code) || title.empty()) {
                faults.push_back(at + "a section needs a code and a title");
                continue;
            }
            Section& section = guide.sections[code];
            if (!section.title.empty())
                faults.push_back(at + "a second section at code " + codeText);
            section.title = title;
            intro = &section.intro;
            place = Place::SectionIntro;
            continue;
        }
        if (StartsWith(line, "@code ")) {
            const std::string key = Trimmed(line.substr(6));
            entry = &guide.entries[key];
            if (entry->line != 0)
                faults.push_back(at + "a second entry for " + key + " (the first at line " +
                                 std::to_string(entry->line) + ")");
            *entry = Guidance{};
            entry->line = number;
            field = nullptr;
            place = Place::Entry;
            continue;
        }
        if (StartsWith(line, "@")) {
            faults.push_back(at + "unknown directive " + line);
            continue;
        }
        switch (place) {
        case Place::Opening:
            guide.opening.push_back(line);
            break;
        case Place::SectionIntro:
            intro->push_back(line);
            break;
        case Place::Entry: {
            const std::string text = Trimmed(line);
            if (text.empty())
                break;
            if (StartsWith(text, "when:")) {
                field = &entry->when;
                *field = Trimmed(text.substr(5));
            } else if (StartsWith(text, "do:")) {
                field = &entry->action;
                *field = Trimmed(text.substr(3));
            } else if (StartsWith(text, "example:")) {
                field = nullptr;
                Example example;
                if (ReadExample(Trimmed(text.substr(8)), example))
                    entry->examples.push_back(std::move(example));
                else
                    faults.push_back(at + "an example needs a project and a statement");
            } else if (field == nullptr) {
                faults.push_back(at + "text before \"when:\" or \"do:\"");
            } else {
                *field += " " + text;
            }
            break;
        }
        }
    }
    return guide;
}

// Every row has guidance with both fields, every entry and every section
// names a row, and the texts cite only codes that rows have.
void CheckGuide(const Guide& guide, const std::vector<Row>& rows, Faults& faults)
{
    std::set<std::string> keys;
    std::set<int32_t> codes;
    for (const Row& row : rows) {
        keys.insert(row.key);
        codes.insert(row.code);
        const auto entry = guide.entries.find(row.key);
        if (entry == guide.entries.end()) {
            faults.push_back("no guidance for " + row.key + " (" + row.description + ")");
            continue;
        }
        if (entry->second.when.empty() || entry->second.action.empty())
            faults.push_back("guide line " + std::to_string(entry->second.line) + ": " + row.key +
                             " needs both \"when:\" and \"do:\"");
    }
    // "message N", and the lists "messages N, N and N" or "... or N".
    static const std::regex cited(R"(\b[Mm]essages?\s+\d+((,\s*|\s+and\s+|\s+or\s+)\d+)*)");
    static const std::regex number("\\d+");
    const auto checkCitations = [&](const std::string& text, int line) {
        for (std::sregex_iterator match(text.begin(), text.end(), cited), end; match != end; ++match) {
            const std::string found = match->str();
            for (std::sregex_iterator digits(found.begin(), found.end(), number); digits != end; ++digits) {
                int32_t code = 0;
                if (!ReadCode(digits->str(), code) || codes.count(code) == 0)
                    faults.push_back("guide line " + std::to_string(line) + ": \"" + found + "\" names " +
                                     digits->str() + ", which no row has");
            }
        }
    };
    for (const auto& [key, entry] : guide.entries) {
        if (keys.count(key) == 0)
            faults.push_back("guide line " + std::to_string(entry.line) + ": " + key + " is the key of no message row");
        checkCitations(entry.when, entry.line);
        checkCitations(entry.action, entry.line);
    }
    for (const auto& [code, section] : guide.sections) {
        if (codes.count(code) == 0)
            faults.push_back("the section \"" + section.title + "\" starts at " + std::to_string(code) +
                             ", which no row has");
        for (const std::string& line : section.intro)
            checkCitations(line, 0);
    }
    for (const std::string& line : guide.opening)
        checkCitations(line, 0);
    if (!rows.empty() && guide.sections.count(rows.front().code) == 0)
        faults.push_back("the first row, " + rows.front().key + ", stands in no section");
}

// A table cell: "|" would end it.
std::string Cell(const std::string& text)
{
    std::string cell;
    for (char c : text) {
        if (c == '|')
            cell += '\\';
        cell += c;
    }
    return cell;
}

void WriteLines(std::ostream& out, const std::vector<std::string>& lines)
{
    std::size_t first = 0;
    std::size_t last = lines.size();
    while (first < last && Trimmed(lines[first]).empty())
        ++first;
    while (last > first && Trimmed(lines[last - 1]).empty())
        --last;
    for (std::size_t n = first; n < last; ++n)
        out << lines[n] << "\n";
}

// How an example changes its project, for the reader: "" for no change.
std::string ChangesText(const std::vector<std::string>& changes)
{
    std::string text;
    for (const std::string& change : changes) {
        text += text.empty() ? ", with " : " and ";
        if (StartsWith(change, "set=")) {
            const std::size_t equals = change.find('=', 4);
            text += "`" + change.substr(4, equals - 4) + "` set to `" + change.substr(equals + 1) + "`";
        } else {
            const std::size_t colon = change.find(':');
            text += "`\"" + change.substr(7, colon - 7) + "\"` set to `\"" +
                    (colon == std::string::npos ? "" : change.substr(colon + 1)) + "\"`";
        }
    }
    return text;
}

// The examples of the rows of one table, each a checked block; the examples
// of a row that share a project and its changes share a block.
void WriteExamples(std::ostream& out, const std::vector<std::pair<const Row*, const Guidance*>>& shown)
{
    if (shown.empty())
        return;
    out << "\nEach example below is compiled by the tests against the project of that name in "
           "[`docs/projects/`](projects/), changed as it says, and gives the message named.\n";
    for (const auto& [row, guidance] : shown) {
        std::vector<std::pair<const Example*, std::vector<std::string>>> blocks;
        for (const Example& example : guidance->examples) {
            const auto same = std::find_if(blocks.begin(), blocks.end(), [&example](const auto& block) {
                return block.first->project == example.project && block.first->changes == example.changes;
            });
            if (same == blocks.end())
                blocks.push_back({&example, {example.statement}});
            else
                same->second.push_back(example.statement);
        }
        for (const auto& [example, statements] : blocks) {
            out << "\nMessage " << row->code << ", in the project `" << example->project << "`"
                << ChangesText(example->changes) << ":\n\n"
                << "```rule project=" << example->project << " expect=" << row->code;
            for (const std::string& change : example->changes)
                out << " " << change;
            out << "\n";
            for (const std::string& statement : statements)
                out << statement << "\n";
            out << "```\n";
        }
    }
}

std::string Document(const Guide& guide, const std::vector<Row>& rows)
{
    std::ostringstream out;
    out << "<!-- Written by messagedoc from the message tables of the core and the plug-in and from\n"
           "     docs/messages-guide.txt; edit those, never this file (see docs/messages-guide.txt). -->\n\n";
    WriteLines(out, guide.opening);
    std::set<int32_t> opened;
    std::vector<std::pair<const Row*, const Guidance*>> shown;  // rows of the open table with examples
    for (const Row& row : rows) {
        const auto section = guide.sections.find(row.code);
        if (section != guide.sections.end() && opened.insert(row.code).second) {
            WriteExamples(out, shown);
            shown.clear();
            out << "\n## " << section->second.title << "\n\n";
            if (!section->second.intro.empty()) {
                WriteLines(out, section->second.intro);
                out << "\n";
            }
            out << "| Code | Description | When it appears | What to do |\n"
                   "|---|---|---|---|\n";
        }
        const auto entry = guide.entries.find(row.key);
        const Guidance none;
        const Guidance& guidance = entry == guide.entries.end() ? none : entry->second;
        out << "| " << row.code << " | " << Cell(row.description) << " | " << Cell(guidance.when) << " | "
            << Cell(guidance.action) << " |\n";
        if (!guidance.examples.empty())
            shown.emplace_back(&row, &guidance);
    }
    WriteExamples(out, shown);
    return out.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Whether the document holds `expected`; otherwise says where it differs.
bool SameDocument(const std::string& path, const std::string& expected)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "messagedoc: cannot read " << path << "\n";
        return false;
    }
    std::ostringstream read;
    read << file.rdbuf();
    const std::string actual = read.str();
    if (actual == expected)
        return true;
    const std::vector<std::string> have = Lines(actual);
    const std::vector<std::string> want = Lines(expected);
    std::size_t line = 0;
    while (line < have.size() && line < want.size() && have[line] == want[line])
        ++line;
    std::cerr << "messagedoc: " << path << " is not what the message tables and the guide give; "
              << "first difference at line " << line + 1 << ":\n"
              << "  the file has:  " << (line < have.size() ? have[line] : "(end of file)") << "\n"
              << "  it should be:  " << (line < want.size() ? want[line] : "(end of file)") << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool check = !arguments.empty() && arguments[0] == "--check";
    const std::size_t first = check ? 1 : 0;
    const std::size_t count = arguments.size() - first;
    if ((check && count != 2) || (!check && (count < 1 || count > 2)) ||
        (!arguments.empty() && arguments[0] == "--help")) {
        std::cerr << Usage;
        return 2;
    }
    const std::string guidePath = arguments[first];
    std::ifstream guideFile(guidePath, std::ios::binary);
    if (!guideFile) {
        std::cerr << "messagedoc: cannot read " << guidePath << "\n";
        return 2;
    }

    const std::unique_ptr<ICodeConvert> convert(newCodeConvert());
    const std::vector<Row> rows = TableRows(*convert);
    Faults faults;
    const Guide guide = ReadGuide(guideFile, faults);
    CheckGuide(guide, rows, faults);
    for (const std::string& fault : faults)
        std::cerr << "messagedoc: " << fault << "\n";
    const std::string document = Document(guide, rows);

    if (check) {
        const std::string& documentPath = arguments[first + 1];
        const bool same = SameDocument(documentPath, document);
        if (!same)
            std::cerr << "Regenerate it with:\n  " << argv[0] << " " << guidePath << " " << documentPath << "\n";
        return same && faults.empty() ? 0 : 1;
    }
    if (!faults.empty())
        return 1;
    if (count == 1) {
        std::cout << document;
        return 0;
    }
    std::ofstream out(arguments[first + 1], std::ios::binary | std::ios::trunc);
    out << document;
    out.close();
    if (!out) {
        std::cerr << "messagedoc: cannot write " << arguments[first + 1] << "\n";
        return 3;
    }
    return 0;
}
