/*
 * Sets the contract between callers and the implementation that newCommonMethod returns through
 * this interface. Every operation is const, and results come back by return value or through
 * non-const reference parameters, often with a bool or an error text beside them. The one pairing
 * visible in the signatures is CreateObject with FreeObjectLibrary, which are linked by the module
 * pointer. TypeConvert also relies on the number checks here before it parses a text.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Text, pattern, file, byte-buffer and plug-in services. Narrow text is in the
// ANSI code page (GBK); wide text holds one code point per character.
// The operations are in the order of the interface's slots.
class ICommonMethod {
public:
    using Bytes = std::vector<unsigned char>;
    using Matches = std::vector<std::pair<int, std::string>>;

    // Virtual because the factory's caller owns the object and holds only an interface pointer;
    // deleting it through that pointer must reach the derived destructor.
    virtual ~ICommonMethod() = default;

    // The module comes back through the reference, apart from the returned object, so the caller
    // has to keep both.
    virtual void* CreateObject(std::string libraryName, void*& module, void* argument, std::string& error) const = 0;
    // Takes the module by value, so the caller's own pointer keeps its old value after the call.
    virtual void FreeObjectLibrary(void* module, std::string& error) const = 0;
    // All three inputs are non-const references; pass copies if the original condition and actions
    // are still needed afterwards.
    virtual bool BuildDelayExpression(std::string& condition, std::string& trueActions, std::string& falseActions,
                                      std::string& expression, std::string& error) const = 0;
    virtual std::vector<std::string> Split(const std::string& text, const std::string& separator, int limit) const = 0;
    virtual std::vector<std::string> RegexSplit(const std::string& text, const std::string& pattern, int limit,
                                                bool keepEmpty) const = 0;
    virtual std::vector<std::string> RegexSplitKeepDelimiters(const std::string& text, const std::string& pattern,
                                                              int limit, bool keepEmpty) const = 0;
    virtual void Trim(std::string& text) const = 0;
    // Although it returns a copy, the parameter is a non-const reference, so a temporary or a
    // const string cannot be passed.
    virtual std::string TrimCopy(std::string& text) const = 0;
    virtual bool StartsWith(const std::string& text, const std::string& prefix) const = 0;
    virtual bool EndsWith(const std::string& text, const std::string& suffix) const = 0;
    virtual void Unquote(std::string& text) const = 0;
    virtual void Quote(std::string& text) const = 0;
    virtual void StripParentheses(std::string& text) const = 0;
    virtual std::string GetFileExtension(const std::string& path) const = 0;
    virtual std::string WStringToString(const std::wstring& wide) const = 0;
    virtual std::wstring StringToWString(const std::string& text) const = 0;
    virtual std::string ReplaceAll(const std::string& text, const std::string& search,
                                   const std::string& replacement) const = 0;
    virtual std::string RegexReplace(const std::string& text, const std::string& pattern,
                                     const std::string& replacement, int count) const = 0;
    // Has no status result: a caller can judge the outcome only by what is in matches.
    virtual void RegexSearchAll(std::string text, std::string pattern, Matches& matches) const = 0;
    virtual bool ReadTextFile(const std::string& path, std::string& text) const = 0;
    virtual bool ReadBinaryFile(const std::string& path, Bytes& bytes) const = 0;
    // The length is an int, so one call can describe at most 2147483647 bytes.
    virtual bool WriteBytesToFile(const std::string& path, const unsigned char* bytes, int length) const = 0;
    virtual bool WriteVectorToFile(const std::string& path, const Bytes& bytes) const = 0;
    // The implicit this counts as argument 1, hence format is 2 and the checked arguments start at
    // 3. A std::string must be passed as c_str() for %s.
    virtual std::string Format(const char* format, ...) const __attribute__((format(printf, 2, 3))) = 0;
    virtual std::string BytesToHex(const unsigned char* bytes, std::size_t length) const = 0;
    virtual std::string GetCurrentTimeText(const std::string& format) const = 0;
    virtual std::string Vector2String(const Bytes& bytes) const = 0;
    virtual int String2Vector(const std::string& text, Bytes& bytes) const = 0;
    virtual bool Array2Vector(const unsigned char* bytes, std::size_t length, Bytes& out) const = 0;
    virtual bool Vector2Array(const Bytes& bytes, unsigned char* buffer, std::size_t size) const = 0;
    virtual bool AppendArray2Vector(const unsigned char* bytes, std::size_t length, Bytes& out) const = 0;
    virtual bool IsSequenceFromZero(std::vector<int> numbers) const = 0;
    virtual bool IsPrefixedHex(const std::string& text) const = 0;
    virtual bool IsHexDigits(const std::string& text) const = 0;
    virtual bool IsNumber(const std::string& text) const = 0;
    virtual bool IsHexString(const std::string& text) const = 0;
    // The integer conversions of TypeConvert go on when either this or IsHexDigits accepts the
    // text, so narrowing one of them can turn accepted numbers into failures.
    virtual bool IsInteger(const std::string& text) const = 0;
    // ToReal in TypeConvert.cpp calls text.front() as soon as this returns true, so an
    // implementation must answer false for empty text.
    virtual bool IsDecimal(const std::string& text) const = 0;
    virtual bool IsQuotedString(const std::string& text) const = 0;
    virtual bool IsBoolText(const std::string& text) const = 0;
    virtual bool IsConstantText(const std::string& text) const = 0;
    virtual std::string RegexSearchFirst(const std::string& text, const std::string& pattern) const = 0;
    virtual bool DirectoryExists(const std::string& path) const = 0;
    virtual bool IsDirectory(const std::string& path) const = 0;
    virtual bool CreateDirectories(const std::string& path) const = 0;
    virtual std::string GetExeDirectory() const = 0;
    virtual std::vector<std::string> ListDirectory(const std::string& path) const = 0;
    virtual int GetClockMilliseconds() const = 0;
    virtual bool IsBase64Char(unsigned char c) const = 0;
    virtual std::string Base64EncodeVector(const Bytes& bytes) const = 0;
    // A 32-bit length: a size_t of 4294967296 would arrive as 0.
    virtual std::string Base64Encode(const unsigned char* bytes, uint32_t length) const = 0;
    virtual Bytes Base64Decode(const std::string& text) const = 0;
    virtual bool HexToBytes(const std::string& hex, Bytes& bytes) const = 0;
    virtual bool HexCharToValue(unsigned char& value, char c) const = 0;
    virtual bool CheckEncryptionKey(const std::string& key, Bytes& bytes) const = 0;
    // The data is both input and output; keep a copy if the original bytes are needed later.
    virtual bool Encrypt(Bytes& data, const std::string& key, std::string& error) const = 0;
    virtual uint32_t GetPackedStringSize(const std::string& text) const = 0;
    virtual std::string FullWidthToHalfWidth(const std::string& text) const = 0;
};
