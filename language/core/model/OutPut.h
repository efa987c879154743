#pragma once

#include <string>

#include "model/CompileMessageInfo.h"
#include "model/LogContainer.h"

// The compile result handed to the host: "binBase64File" (the packed file in
// Base64, empty when none was made) and "log" (one entry per level that holds
// messages), in this order.
class OutPut : public ORLIX::RapidJsonHelper::JsonBase {
public:
    std::string binBase64File;
    ORLIX::RapidJsonHelper::JsonArray<LogContainer> log;

    // Appends one entry per level of the map, in ascending level order, named
    // by the level ("debug" to "error"; other levels by their number).
    void SetLog(const CompileMessageMap& messages);

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};
