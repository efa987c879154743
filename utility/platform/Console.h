#pragma once

#include <unistd.h>

#include <atomic>
#include <iostream>
#include <ostream>
#include <string>

#include "Tessel.h"

// Coloured console lines in place of the Windows console's text attributes.
// Header-only: the state belongs to the library that prints, and nothing
// crosses a library boundary but calls of Tessel's exported converter.
namespace platform {

// Foreground attributes as the Windows console takes them: 1 blue, 2 green,
// 4 red, 8 bright; 7 is the plain colour.
constexpr int ConsolePlainColour = 7;

// The ANSI escape that selects a console attribute; the plain colour resets.
inline std::string AnsiColourSequence(int attribute)
{
    const int colour = attribute & 0x0F;
    if (colour == ConsolePlainColour) {
        return "\x1b[0m";
    }
    const int ansiColour = ((colour & 4) ? 1 : 0) | ((colour & 2) ? 2 : 0) | ((colour & 1) ? 4 : 0);
    const int base = (colour & 8) ? 90 : 30;
    return "\x1b[" + std::to_string(base + ansiColour) + "m";
}

// A console line in UTF-8, as a terminal here reads it, from the GBK text of
// the system. The converter is made once and never freed, so that a line
// printed while the program ends still converts.
inline std::string ConsoleText(const std::string& gbk)
{
    static ICodeConvert* const convert = newCodeConvert();
    return convert != nullptr ? convert->AnsiToUtf8(gbk) : gbk;
}

// A line-oriented console that takes GBK lines and writes them in UTF-8. The
// colour set last applies to every line written until it changes; it is
// written as ANSI escapes around each line, so setting a colour without
// writing anything leaves no trace in the output.
class Console {
public:
    Console(std::ostream& out, bool colours) : out_(&out), colours_(colours) {}

    // Standard output, coloured only when it is a terminal.
    static Console& Standard()
    {
        static Console console(std::cout, ::isatty(STDOUT_FILENO) == 1);
        return console;
    }

    // Sends the lines elsewhere (tests swap the standard console this way).
    void Redirect(std::ostream& out, bool colours)
    {
        out_ = &out;
        colours_ = colours;
    }

    std::ostream& Stream() const { return *out_; }
    bool UsesColours() const { return colours_; }
    int Colour() const { return colour_; }
    void SetColour(int attribute) { colour_ = attribute; }

    void WriteLine(const std::string& gbk)
    {
        const std::string text = ConsoleText(gbk);
        if (colours_ && colour_ != ConsolePlainColour) {
            *out_ << AnsiColourSequence(colour_) << text << AnsiColourSequence(ConsolePlainColour) << '\n';
        } else {
            *out_ << text << '\n';
        }
        out_->flush();
    }

private:
    std::ostream* out_;
    bool colours_;
    // Compiles on several threads share the standard console.
    std::atomic<int> colour_{ConsolePlainColour};
};

}  // namespace platform
