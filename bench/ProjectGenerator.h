#pragma once

#include <string>

// A synthetic project (UTF-8 JSON) of `statements` statements over `pairs`
// pairs of objects (at least one): a light (switch, level, a function dim with
// two overloads) and a sensor (motion) each, a global variable with an
// enumeration, every derived variable in the variable table. The statements
// cycle through a few forms testing a sensor, a light, the enumeration,
// weekdays and times of day, and acting on the light; statement n uses the
// pair n modulo `pairs`. With `delays` each statement also delays a statement
// of its pair by a minute. It makes an event-execution file (of at most
// 65,535 statements, which the file can number) and compiles without messages.
std::string GenerateProject(int statements, int pairs, bool delays = false);

// A project (UTF-8 JSON) that loads the plug-in, with `variables` variables
// described by 29 value names each, names of 30 characters that begin with 24
// 开 and share their first 29 within a variable, and 40 statements
// 门磁==1@窗帘开…开 whose word (2,000 开) begins no name: a user element of
// that name switches the curtain. The word is searched for value names before
// it is found to be the user element. It compiles without messages.
std::string GenerateValueNameProject(int variables);
inline constexpr int ValueNamesPerVariable = 29;

// A project (UTF-8 JSON) of `objects` lamps (an event variable `on`, a
// variable `level` and, with `calls`, a function `dim` of one overload each)
// and one statement per lamp that names its lamp's member by the short name
// alone, related to that lamp by its row of "logicObjectRelated":
// `lampN.on==1@dim(80)` with `calls`, `on==1@level=50` without. Every short
// name has one candidate per lamp; the relation row chooses. It makes an
// event-execution file and compiles without messages.
std::string GenerateShortNameProject(int objects, bool calls);

// A project (UTF-8 JSON) of `objects` lamps as above with their functions,
// the machine's functions WeekDay and TimeRange, and one statement per lamp
// `工作日,07:00:00-08:30:00,lampN.on==1@lampN.dim(80)`, whose weekday and time
// become calls that the compiler writes: each finds its function by name
// among the `objects` + 2 functions of the project. It makes an
// event-execution file and compiles without messages.
std::string GenerateWrittenCallProject(int objects);

// A project (UTF-8 JSON) that loads the plug-in, with `statements`
// statements `门磁==1@区N灯亮` over statements / 4 regions (at least one) of
// two lights each: every region phrase switches the two lights of its
// region. It makes an event-execution file and compiles without messages.
std::string GenerateRegionProject(int statements);

// A project (UTF-8 JSON) that loads the plug-in, with `lights` lights named
// 灯0000 onwards, without a bound on the lights of a phrase, and
// `statements` statements 门磁==1@全部灯亮, each rewritten into an
// assignment of every light: 8 characters a light, so 2,000 lights make
// 16,000 characters of each statement of 14. It compiles without messages.
std::string GenerateWideRewriteProject(int lights, int statements);
inline constexpr int CharactersPerLight = 8;

// Two projects whose rewrites would write hundreds of times their own text,
// which the bound on a project's rewrites refuses (message 10001) early. A
// macro of `values` statements called by `calls` statements of an
// event-execution file of the JSON flavour, which would make values × calls
// statements:
std::string GenerateMacroFanProject(int values, int calls);
// and `statements` statements of eight bracketed pairs of alternatives
// (256 alternatives each) that switch on every one of `lights` lights, each
// alternative a copy of the statement once the plug-in splits them:
std::string GenerateSplitPhraseProject(int statements, int lights);

// A synthetic state-machine project (UTF-8 JSON) of `tables` tables of two
// rows each: a row of state 1 that tests a motion sensor and leads into state
// 2, and a row of state 2 that beeps and ends the table. With `timers` that
// row waits in its state (`超时>=5`), so that the row of state 1 starts its
// table's timer; without, it tests the sensor instead. It makes a binary
// state-machine file and compiles without messages.
std::string GenerateMachineProject(int tables, bool timers);

// A Lua chunk of `statements` statements that match those of the project one
// for one (each a condition of two or three comparisons and one or two
// assignments or calls, over tables named like the project's objects), in
// functions of 100 statements.
std::string GenerateLua(int statements, int pairs);

// Writes the text to the file; 0 when it was written, 1 when not (an exit
// status of the benchmarks' --write).
int WriteText(const std::string& text, const char* path);

// The file's bytes, after writing their number to standard output (the
// benchmarks' --once modes read their project this way).
std::string ReadText(const char* path);
