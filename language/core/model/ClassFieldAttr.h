#pragma once

#include <string>

#include "rapidjsonhelper/JsonBase.h"
#include "rapidjsonhelper/JsonMember.h"

// One attribute of a class: "name", "className" (a data-type name or the name
// of a class whose attributes nest under this one).
class ClassFieldAttr : public ORLIX::RapidJsonHelper::JsonBase {
public:
    ClassFieldAttr();

    std::string name;
    std::string className;
    // Not in JSON: filled when nested classes are flattened.
    std::string attributePath;  // dotted attribute name within the holding class
    std::string typePath;  // the matching dotted chain of type names

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Name and type name are trimmed.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};
