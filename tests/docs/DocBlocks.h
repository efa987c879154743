#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ProjectFiles.h"

// The Markdown documents of docs/ and their fenced code blocks.
//
// A block is checked when its info string begins with one of these words:
//   rule project=NAME expect=ok|NNNN   statements, one per line, each compiled
//                                      as the text of the first statement of
//                                      docs/projects/NAME.json; with the word
//                                      "together" they are compiled at once,
//                                      as the project's whole statement list
//                                      numbered 1, 2, 3 ...; each word
//                                      config=KEY:VALUE sets that row of the
//                                      base project's compile configuration,
//                                      each word set=/POINTER=JSON the value
//                                      at that JSON pointer (as in
//                                      set=/logicList/0/no=5)
//   json project expect=ok|NNNN        a whole project, compiled as it stands;
//                                      with base=NAME it must also be
//                                      docs/projects/NAME.json, so that a base
//                                      project can be shown whole
//   compiled                           lines that the verbose log shows when
//                                      the rule block above it is compiled
// "expect=ok": no error and a file is made; "expect=NNNN": an error of code
// NNNN, and with row=N one whose "rowNo" is N. Any other block is an
// illustration and is not compiled.
namespace docs {

struct Document {
    std::string name;  // file name within docs/
    std::string text;
};

struct Block {
    std::string document;
    int line = 0;  // of the opening fence, from 1
    std::vector<std::string> info;  // the info string's words
    std::vector<std::string> lines;

    std::string Where() const { return document + ":" + std::to_string(line); }

    // The value of a "key=value" word of the info string; empty when none.
    std::string Attribute(const std::string& key) const
    {
        const std::vector<std::string> values = Attributes(key);
        return values.empty() ? "" : values.front();
    }

    // The values of every "key=value" word of the info string, in order.
    std::vector<std::string> Attributes(const std::string& key) const
    {
        std::vector<std::string> values;
        for (const std::string& word : info) {
            if (word.compare(0, key.size() + 1, key + "=") == 0)
                values.push_back(word.substr(key.size() + 1));
        }
        return values;
    }

    bool HasWord(const std::string& word) const { return std::find(info.begin(), info.end(), word) != info.end(); }

    std::string Kind() const { return info.empty() ? "" : info.front(); }
};

inline std::string DocsDirectory() { return DOCS_DIR; }

// Every docs/*.md, by name.
inline std::vector<Document> ReadDocuments()
{
    std::vector<Document> documents;
    for (const auto& entry : std::filesystem::directory_iterator(DocsDirectory())) {
        if (entry.is_regular_file() && entry.path().extension() == ".md")
            documents.push_back({entry.path().filename().string(), ReadFile(entry.path().string())});
    }
    std::sort(documents.begin(), documents.end(), [](const Document& a, const Document& b) { return a.name < b.name; });
    return documents;
}

// The document of that name; empty text when it does not exist.
inline Document ReadDocument(const std::string& name)
{
    const std::filesystem::path path = std::filesystem::path(DocsDirectory()) / name;
    return {name, std::filesystem::exists(path) ? ReadFile(path.string()) : std::string()};
}

inline std::vector<std::string> Words(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// The fenced blocks of a document, opened and closed by three or more
// backticks; the indentation of the opening fence is taken off every line.
inline std::vector<Block> FencedBlocks(const Document& document)
{
    std::vector<Block> blocks;
    std::istringstream stream(document.text);
    std::string line;
    int number = 0;
    Block* open = nullptr;
    std::size_t indent = 0;
    std::size_t fence = 0;
    while (std::getline(stream, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t start = line.find_first_not_of(' ');
        const std::size_t ticks = start == std::string::npos ? 0 : line.find_first_not_of('`', start) - start;
        if (open == nullptr) {
            if (start != std::string::npos && start <= 3 && ticks >= 3 && line.size() > start) {
                blocks.push_back({document.name, number, Words(line.substr(start + ticks)), {}});
                open = &blocks.back();
                indent = start;
                fence = ticks;
            }
            continue;
        }
        if (start != std::string::npos && ticks >= fence && line.find_first_not_of(" `", start) == std::string::npos) {
            open = nullptr;
            continue;
        }
        const std::size_t cut = std::min(
            indent, line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' '));
        open->lines.push_back(line.substr(cut));
    }
    return blocks;
}

// The text of a document outside its fenced blocks.
inline std::string Prose(const Document& document)
{
    std::istringstream stream(document.text);
    std::string prose;
    bool inBlock = false;
    for (std::string line; std::getline(stream, line);) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos && start <= 3 && line.compare(start, 3, "```") == 0) {
            inBlock = !inBlock;
            continue;
        }
        if (!inBlock)
            prose += line + "\n";
    }
    return prose;
}

}  // namespace docs
