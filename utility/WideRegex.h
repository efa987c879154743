#pragma once

#include <regex>

// The standard wide-character regex traits, minus work whose answer is
// thrown away. libstdc++ keeps no per-character table for a wide bracket
// expression ("[0-9]", "[到至]"), so each character that the bracket does not
// take costs a call of transform_primary (a locale collation and two
// allocations) and one of isctype with an empty class set (a facet look-up).
// transform_primary matters only to an equivalence class ("[[=a=]]"), whose
// name the compiler looks up (lookup_collatename) before it asks
// transform_primary; a pattern without one gets an empty key, which nothing
// compares. isctype of no class is false without asking the locale.
//
// The flag is set while the pattern is compiled, before the regex can be
// shared, and only read afterwards.
class WideRegexTraits : public std::regex_traits<wchar_t> {
public:
    template <typename Iterator>
    string_type lookup_collatename(Iterator first, Iterator last) const
    {
        collationNamed = true;
        return std::regex_traits<wchar_t>::lookup_collatename(first, last);
    }

    template <typename Iterator>
    string_type transform_primary(Iterator first, Iterator last) const
    {
        return collationNamed ? std::regex_traits<wchar_t>::transform_primary(first, last) : string_type();
    }

    bool isctype(wchar_t c, char_class_type classes) const
    {
        return classes != char_class_type() && std::regex_traits<wchar_t>::isctype(c, classes);
    }

private:
    mutable bool collationNamed = false;
};

using WideRegex = std::basic_regex<wchar_t, WideRegexTraits>;
