#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Messages.h"
#include "ProjectBuilder.h"
#include "SHData.h"
#include "model/ParameterData.h"
#include "model/ParameterDataParent.h"
#include "model/SharedConstants.h"
#include "store/Data.h"

// Rows of the plug-in's configuration tables.
namespace config {

inline project::Json AppVariableRow(const std::string& name, int regionNo, int deviceConfigure = 7,
                                    int loadDeviceType = 32513)
{
    return project::Json::EmptyObject()
        .Set("deviceConfigure", deviceConfigure)
        .Set("loadDeviceType", loadDeviceType)
        .Set("name", name)
        .Set("regionNo", regionNo)
        .Set("deviceFunctionCode", 1);
}

inline project::Json RegionRow(int ordinal, const std::string& name, int parent)
{
    return project::Json::EmptyObject().Set("Ordinal", ordinal).Set("Name", name).Set("ParentRegionNo", parent);
}

inline project::Json ElementRow(int ordinal, const std::string& name, const std::string& description = "")
{
    return project::Json::EmptyObject()
        .Set("Ordinal", ordinal)
        .Set("Name", name)
        .Set("Type", "")
        .Set("Description", description);
}

inline project::Json ScenePageRow(int ordinal, const std::string& name)
{
    return project::Json::EmptyObject().Set("Ordinal", ordinal).Set("Name", name);
}

}  // namespace config

// A core store that holds parameter groups as the core files them when it
// loads a project, and the plug-in's store made from it. The log keeps
// warnings and stays off the console.
class ConfigStoreTest : public testing::Test {
protected:
    ConfigStoreTest()
    {
        log().SetOutputCallback(nullptr);
        log().SetVerbose(true);
    }

    LanguageDebug& log() { return *data.GetLanguageDebug(); }

    // Files the members of the group, given as a JSON object.
    void Group(const std::string& owner, const project::Json& members)
    {
        ParameterDataParent group;
        ASSERT_TRUE(group.FromJsonString(members.Text())) << members.Text();
        data.AddParameterObjects(group, owner);
    }

    // The plug-in's tables, members of "appParameterDataLc".
    void Tables(const project::Json& members) { Group(ParameterKeys::AppParameterDataLc, members); }

    // The compile configuration with these entries.
    void Settings(const project::Entries& entries)
    {
        Group(ParameterKeys::SystemParameterDataLc,
              project::Json::EmptyObject().Set(ParameterKeys::CompileConfigure, project::Configuration(entries)));
    }

    // A valid compile configuration with the given file type.
    void FileType(int32_t type)
    {
        ParameterData parameters;
        parameters.systemParameterDataLc.entries[ParameterKeys::CompileConfigure] =
            project::Configuration(project::BasicConfiguration(std::to_string(type))).Text();
        data.LoadCompileConfigure(parameters);
    }

    SHData& Load()
    {
        store = std::make_unique<SHData>(&data);
        return *store;
    }

    Data data;
    std::unique_ptr<SHData> store;
};
