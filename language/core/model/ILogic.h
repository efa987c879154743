#pragma once

#include <cstdint>
#include <string>

// One logic statement or state-machine row as every stage, the file makers and
// the plug-in see it. The numbers are fixed when the statement is made. The
// slot order is shared with the separately built plug-in.
class ILogic {
public:
    virtual ~ILogic() = default;

    virtual int32_t GetNo() const = 0;
    virtual int32_t GetTableNo() const = 0;
    virtual int32_t GetStatus() const = 0;
    virtual int32_t GetTrueNextStatus() const = 0;
    virtual int32_t GetFalseNextStatus() const = 0;
    virtual const std::string& GetTableName() const = 0;
    virtual const std::string& GetLogicDes() const = 0;
    virtual const std::string& GetTrueSequence() const = 0;
    virtual const std::string& GetFalseSequence() const = 0;
    virtual void SetLogicDes(const std::string& text) = 0;
    // The state-machine file maker's mark for rows it has already turned into
    // transfer elements.
    virtual bool GetExtraValue() const = 0;
    virtual void SetExtraValue(bool handled) = 0;
    virtual void SetTrueSequence(const std::string& text) = 0;
    virtual void SetFalseSequence(const std::string& text) = 0;
    virtual void SetTableName(const std::string& text) = 0;
};
