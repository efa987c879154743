/*
 * Runs the table checks and then the class and object derivation on a JSON text, all within the
 * constructor, and leaves the log, the tables and the derived results open for a test to inspect.
 * A failed check is recorded as a test failure but does not stop the run.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProjectFiles.h"
#include "model/LanguageTables.h"
#include "store/Data.h"
#include "store/VariableCalculator.h"

// The members of the rows and the table checks (which number the function
// rows), then the derivation, as the loading runs them.
class Derivation {
public:
    explicit Derivation(const std::string& json)
    {
        log().SetOutputCallback(nullptr);
        EXPECT_TRUE(tables.FromJsonString(json));
        const bool checked = store.CheckRowMembers(tables) && store.CheckClassTable(tables.classList) &&
                             store.CheckObjectTable(tables.objectList) &&
                             store.CheckVariableTable(tables.variableList, tables.objectList) &&
                             store.CheckFunctionTable(tables.functionList, tables.classList, tables.objectList);
        EXPECT_TRUE(checked);
        // Taken only after the checks, since CheckFunctionTable numbers the function rows and the
        // copies need those numbers.
        copies = ClassObjectTables{tables.classList, tables.objectList, tables.functionList};
        calculator = std::make_unique<VariableCalculator>(copies, derived, &log());
        calculator->CheckObjects();
        if (!log().HasError())
            calculator->Calculate();
    }

    LanguageDebug& log() { return *store.GetLanguageDebug(); }

    std::vector<std::string> VariableNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : derived.variables)
            names.push_back(entry.first);
        return names;
    }

    Data store;
    LanguageTables tables;
    ClassObjectTables copies;
    DerivedTables derived;
    // Declared last so that it is destroyed before the tables and the store's log it was given.
    std::unique_ptr<VariableCalculator> calculator;
};
