/*
 * Implements ICommonMethod with helpers for plug-in loading, text, regular expressions, files,
 * byte buffers and AES encryption. Results come back by value or through reference parameters, and
 * several operations add to what the caller's container already holds instead of replacing it.
 * Regex splitting, replacing and search-all convert text and pattern to wide characters, run a
 * compiled pattern from a cache shared by all threads, and convert the pieces back. An invalid
 * pattern raises std::regex_error there. CreateObject and FreeObjectLibrary form a pair: the
 * library must stay loaded as long as the object made from it is in use.
 */
#pragma once

#include "ICommonMethod.h"

// Stateless: one object serves any number of callers. The operations are
// implemented in CommonMethod*.cpp, one file per family.
class CommonMethod : public ICommonMethod {
public:
    void* CreateObject(std::string libraryName, void*& module, void* argument, std::string& error) const override;
    void FreeObjectLibrary(void* module, std::string& error) const override;
    bool BuildDelayExpression(std::string& condition, std::string& trueActions, std::string& falseActions,
                              std::string& expression, std::string& error) const override;
    std::vector<std::string> Split(const std::string& text, const std::string& separator, int limit) const override;
    // A limit of 0 or 1 returns the text whole, a negative one splits at every match, and n uses
    // at most n - 1 delimiters: "a,b,c" at "," with limit 2 gives "a" and "b,c". With keepEmpty,
    // "a,,,b" gives "a", "" and "b"; a delimiter at the very end adds no empty piece.
    std::vector<std::string> RegexSplit(const std::string& text, const std::string& pattern, int limit,
                                        bool keepEmpty) const override;
    // Delimiters do not count towards the limit: "a,b,c" at "," with limit 2 gives three pieces,
    // "a", "," and "b,c".
    std::vector<std::string> RegexSplitKeepDelimiters(const std::string& text, const std::string& pattern, int limit,
                                                      bool keepEmpty) const override;
    void Trim(std::string& text) const override;
    std::string TrimCopy(std::string& text) const override;
    bool StartsWith(const std::string& text, const std::string& prefix) const override;
    bool EndsWith(const std::string& text, const std::string& suffix) const override;
    void Unquote(std::string& text) const override;
    void Quote(std::string& text) const override;
    void StripParentheses(std::string& text) const override;
    std::string GetFileExtension(const std::string& path) const override;
    std::string WStringToString(const std::wstring& wide) const override;
    std::wstring StringToWString(const std::string& text) const override;
    std::string ReplaceAll(const std::string& text, const std::string& search,
                           const std::string& replacement) const override;
    // A count of -1 replaces every match and 0 none. Empty matches count too: "x*" replaced by "-"
    // turns "ab" into "-a-b-".
    std::string RegexReplace(const std::string& text, const std::string& pattern, const std::string& replacement,
                             int count) const override;
    // Adds to matches without clearing it. Positions index the converted wide text, not the bytes
    // of text. "^a" on "aab" matches at 0 and again at 1.
    void RegexSearchAll(std::string text, std::string pattern, Matches& matches) const override;
    bool ReadTextFile(const std::string& path, std::string& text) const override;
    bool ReadBinaryFile(const std::string& path, Bytes& bytes) const override;
    bool WriteBytesToFile(const std::string& path, const unsigned char* bytes, int length) const override;
    bool WriteVectorToFile(const std::string& path, const Bytes& bytes) const override;
    std::string Format(const char* format, ...) const override;
    std::string BytesToHex(const unsigned char* bytes, std::size_t length) const override;
    std::string GetCurrentTimeText(const std::string& format) const override;
    std::string Vector2String(const Bytes& bytes) const override;
    int String2Vector(const std::string& text, Bytes& bytes) const override;
    bool Array2Vector(const unsigned char* bytes, std::size_t length, Bytes& out) const override;
    bool Vector2Array(const Bytes& bytes, unsigned char* buffer, std::size_t size) const override;
    bool AppendArray2Vector(const unsigned char* bytes, std::size_t length, Bytes& out) const override;
    bool IsSequenceFromZero(std::vector<int> numbers) const override;
    bool IsPrefixedHex(const std::string& text) const override;
    bool IsHexDigits(const std::string& text) const override;
    bool IsNumber(const std::string& text) const override;
    bool IsHexString(const std::string& text) const override;
    bool IsInteger(const std::string& text) const override;
    // Accepts whole numbers as well, but a point needs digits on both sides: "12" and "-1.5" pass,
    // "1." and ".5" do not.
    bool IsDecimal(const std::string& text) const override;
    bool IsQuotedString(const std::string& text) const override;
    bool IsBoolText(const std::string& text) const override;
    bool IsConstantText(const std::string& text) const override;
    // Matches the narrow text byte by byte, without the wide conversion. An empty result means no
    // match or a match of length zero.
    std::string RegexSearchFirst(const std::string& text, const std::string& pattern) const override;
    bool DirectoryExists(const std::string& path) const override;
    bool IsDirectory(const std::string& path) const override;
    bool CreateDirectories(const std::string& path) const override;
    std::string GetExeDirectory() const override;
    std::vector<std::string> ListDirectory(const std::string& path) const override;
    int GetClockMilliseconds() const override;
    bool IsBase64Char(unsigned char c) const override;
    std::string Base64EncodeVector(const Bytes& bytes) const override;
    std::string Base64Encode(const unsigned char* bytes, uint32_t length) const override;
    Bytes Base64Decode(const std::string& text) const override;
    bool HexToBytes(const std::string& hex, Bytes& bytes) const override;
    bool HexCharToValue(unsigned char& value, char c) const override;
    bool CheckEncryptionKey(const std::string& key, Bytes& bytes) const override;
    bool Encrypt(Bytes& data, const std::string& key, std::string& error) const override;
    uint32_t GetPackedStringSize(const std::string& text) const override;
    std::string FullWidthToHalfWidth(const std::string& text) const override;
};
