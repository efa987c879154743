#include "compiler/WeekdayPhrase.h"

#include <algorithm>
#include <cwctype>
#include <vector>

#include "compiler/WidePattern.h"
#include "model/PatternTexts.h"
#include "model/SharedConstants.h"

namespace {

constexpr int Monday = 1;
constexpr int Sunday = 64;

const WidePattern& Day()
{
    static const WidePattern pattern(WeekdayPattern());
    return pattern;
}

const WidePattern& DayRange()
{
    static const WidePattern pattern(WeekdayPattern() + L"\\s*" + RangeSeparatorPattern() + L"\\s*" + WeekdayPattern());
    return pattern;
}

const WidePattern& Phrase()
{
    static const WidePattern pattern(WeekdayPattern() + L"|工作日|双休日|礼拜天|weekends|weekdays");
    return pattern;
}

// The first characters of the words that Phrase can match (the day words of
// WeekdayPattern and the four others): a text with none of them holds no
// phrase and no range.
const wchar_t* const PhraseFirstCharacters = L"星MTWFS工双礼w";

std::wstring RemoveEvery(std::wstring text, const std::wstring& part)
{
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

bool IsJoiner(wchar_t c) { return RangeJoiners().find(c) != std::wstring::npos; }

// Only range joiners and blanks remain once the day words are read.
bool IsOnlyJoiners(const std::wstring& rest)
{
    for (wchar_t c : rest) {
        if (!IsJoiner(c) && !std::iswspace(c)) {
            return false;
        }
    }
    return true;
}

std::string MaskCall(int mask) { return std::string(BuiltinFunctions::WeekDay) + "(" + std::to_string(mask) + ")"; }

int PhraseMask(const std::vector<std::wstring>& phrases)
{
    int mask = 0;
    for (const std::wstring& phrase : phrases) {
        mask |= WeekdayValue(phrase);
    }
    return mask;
}

bool Contains(const std::wstring& word, const wchar_t* part) { return word.find(part) != std::wstring::npos; }

}  // namespace

int WeekdayValue(const std::wstring& word)
{
    static const struct {
        const wchar_t* first;
        const wchar_t* second;
        int value;
    } rules[] = {
        {L"一", L"Mon", 1},  {L"二", L"Tues", 2}, {L"三", L"Wed", 4},           {L"四", L"Thur", 8},
        {L"五", L"Fri", 16}, {L"六", L"Sat", 32}, {L"工作日", L"weekdays", 31}, {L"双休日", L"weekends", 96},
    };
    for (const auto& rule : rules) {
        if (Contains(word, rule.first) || Contains(word, rule.second)) {
            return rule.value;
        }
    }
    if (Contains(word, L"星期日") || Contains(word, L"礼拜天") || Contains(word, L"Sun") || Contains(word, L"星期天")) {
        return Sunday;
    }
    return 0;
}

int WeekdayRangeMask(int first, int last)
{
    if (first > last) {
        return WeekdayRangeMask(first, Sunday) | WeekdayRangeMask(Monday, last);
    }
    int mask = 0;
    for (int day = Monday; day <= Sunday; day <<= 1) {
        if (day >= first && day <= last) {
            mask |= day;
        }
    }
    return mask;
}

WeekdayPhrase ReadWeekdayPhrase(std::wstring text)
{
    if (text.find_first_of(PhraseFirstCharacters) == std::wstring::npos) {
        return {};
    }
    std::string output;
    // Only a word with a joiner can hold a range.
    const bool mayHoldRange = std::any_of(text.begin(), text.end(), IsJoiner);
    for (const std::wstring& range : mayHoldRange ? DayRange().FindAll(text) : std::vector<std::wstring>()) {
        const std::vector<std::wstring> days = Day().FindAll(range);
        if (days.size() != 2) {
            return {};
        }
        output += MaskCall(WeekdayRangeMask(WeekdayValue(days[0]), WeekdayValue(days[1]))) + "+";
        text = RemoveEvery(text, range);
    }
    std::wstring rest;
    const std::vector<std::wstring> phrases = Phrase().FindAll(text, &rest);
    // A word that holds other text besides day words ("Monitor") is no
    // weekday phrase.
    if (!IsOnlyJoiners(rest)) {
        return {};
    }
    // A joiner left over joins no two days ("星期一到", "星期一到至星期五"):
    // neither day nor range can be told.
    if ((!phrases.empty() || !output.empty()) && std::any_of(rest.begin(), rest.end(), IsJoiner)) {
        return {WeekdayPhrase::StrayJoiner, ""};
    }
    if (phrases.empty()) {
        if (output.empty()) {
            return {};
        }
        output.pop_back();
    } else {
        output += MaskCall(PhraseMask(phrases));
    }
    return {WeekdayPhrase::Days, output};
}
