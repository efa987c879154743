#include "compiler/DelayPatterns.h"

const std::wstring& DelayPhrasePattern()
{
    static const std::wstring text = L"(延时).+?(后)";
    return text;
}

const std::wstring& HourUnitPattern()
{
    static const std::wstring text = L"小时|时|hour|Hour|h|H";
    return text;
}

const std::wstring& MinuteUnitPattern()
{
    static const std::wstring text = L"分钟|分|Minute|minute|min|Min|m|M";
    return text;
}

const std::wstring& SecondUnitPattern()
{
    static const std::wstring text = L"秒|Second|second|s|S";
    return text;
}
