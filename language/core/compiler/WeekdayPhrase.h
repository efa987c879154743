#pragma once

#include <string>

// What a word is as a weekday phrase ("星期一到星期五", "工作日", "Sat" ...).
struct WeekdayPhrase {
    enum Kind {
        None,  // no weekday phrase: no day word, or other text beside them
        Days,  // day words and ranges of two day words alone
        StrayJoiner,  // day words and a range joiner between no two of them
    };
    Kind kind = None;
    // Of Days: the machine's weekday tests "WeekDay(mask)", several joined
    // by "+".
    std::string text;
};

// The word, as wide text, read as a weekday phrase. Depends on nothing but
// the patterns, so that the plug-in can tell its names from weekday words.
WeekdayPhrase ReadWeekdayPhrase(std::wstring word);

// Day bits of one day word (Monday 1 ... Sunday 64, "工作日" 31, "双休日"
// 96); 0 for a word without a day.
int WeekdayValue(const std::wstring& word);

// The days from a to b, both day bits; a range past Sunday goes on from
// Monday.
int WeekdayRangeMask(int first, int last);
