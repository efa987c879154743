/*
 * Holds one statement or state-machine row, either filled from JSON or built with its numbers
 * through newLogic. The numbers have no setters, while the texts and the handled flag can be
 * changed afterwards.
 */
#include "model/Logic.h"

#include "model/GlobalServices.h"

using namespace ORLIX::RapidJsonHelper;

// The sequences start as lc_str_null, not as empty texts, just as the numbers start as
// lc_int_missing.
Logic::Logic() : m_trueSequence(lc_str_null), m_falseSequence(lc_str_null) {}

Logic::Logic(int32_t no, int32_t tableNo, int32_t status, int32_t trueNextStatus, int32_t falseNextStatus,
             const std::string& trueSequence, const std::string& falseSequence)
    : m_no(no), m_tableNo(tableNo), m_status(status), m_trueNextStatus(trueNextStatus),
      m_falseNextStatus(falseNextStatus), m_trueSequence(trueSequence), m_falseSequence(falseSequence)
{}

template <typename Self, typename Member>
void Logic::Members(Self& self, Member&& member)
{
    member("no", self.m_no);
    member("tableNo", self.m_tableNo);
    // WrittenOnly keeps this key and the next out of reading, so FromJson leaves both texts as
    // they were.
    member("tableName", self.m_tableName, WrittenOnly());
    member("logicDes", self.m_logicDes, WrittenOnly());
    member("status", self.m_status);
    member("trueNextStatus", self.m_trueNextStatus);
    member("falseNextStatus", self.m_falseNextStatus);
    member("trueSequence", self.m_trueSequence);
    member("falseSequence", self.m_falseSequence);
}

void Logic::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void Logic::FromJson(const GbkValue& value)
{
    RecordMembers::Read(value, *this);
    // Trimming has to follow the read that fills the sequences. GlobalCommonMethod is dereferenced
    // here, so it must be set up before any row is read.
    GlobalCommonMethod->Trim(m_trueSequence);
    GlobalCommonMethod->Trim(m_falseSequence);
}

int32_t Logic::GetNo() const { return m_no; }
int32_t Logic::GetTableNo() const { return m_tableNo; }
int32_t Logic::GetStatus() const { return m_status; }
int32_t Logic::GetTrueNextStatus() const { return m_trueNextStatus; }
int32_t Logic::GetFalseNextStatus() const { return m_falseNextStatus; }
const std::string& Logic::GetTableName() const { return m_tableName; }
const std::string& Logic::GetLogicDes() const { return m_logicDes; }
const std::string& Logic::GetTrueSequence() const { return m_trueSequence; }
const std::string& Logic::GetFalseSequence() const { return m_falseSequence; }
void Logic::SetLogicDes(const std::string& text)
{
    // Assigning a shorter text usually keeps the old buffer, hence the request to shrink it.
    m_logicDes = text;
    m_logicDes.shrink_to_fit();
}

bool Logic::GetExtraValue() const { return m_handled; }
void Logic::SetExtraValue(bool handled) { m_handled = handled; }
// Stored as given: only FromJson trims the sequences.
void Logic::SetTrueSequence(const std::string& text) { m_trueSequence = text; }
void Logic::SetFalseSequence(const std::string& text) { m_falseSequence = text; }
void Logic::SetTableName(const std::string& text) { m_tableName = text; }

// The unnamed second number is ignored: arguments starting 5, 9, 2 make statement 5 of table 2.
ILogic* newLogic(int32_t no, int32_t, int32_t tableNo, int32_t status, int32_t trueNextStatus, int32_t falseNextStatus,
                 const char* trueSequence, const char* falseSequence)
{
    // Building a std::string from a null pointer is undefined, so null is replaced first.
    return new Logic(no, tableNo, status, trueNextStatus, falseNextStatus, trueSequence ? trueSequence : "",
                     falseSequence ? falseSequence : "");
}
