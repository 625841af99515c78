// A loaded model without windows: the header and the model text go through the real
// parser, chunk builder and Lua state; error boxes are recorded. The model lives in the
// test's own ModelState, never in the program's, so a computation that reached for the
// program's state would find no model there.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/core/ErrorBox.h"
#include "shell/core/LuaModel.h"
#include "shell/core/ModelHeader.h"
#include "shell/core/ModelState.h"
#include "stepping/core/ModelStep.h"

class CoreModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = setErrorBoxHandler([this](const std::string& text) { boxes.push_back(text); });
    }
    void TearDown() override
    {
        setErrorBoxHandler(std::move(m_previous));
        if (model.LuaState)
            lua_close(model.LuaState);
    }

    // Applies a model as the editor's OK does and returns a copy of its initial values.
    TStateVector load(const std::string& inivals, const std::string& params, const std::string& hvars,
                      const std::string& modelText, int kind = ModelKindDiscrete, long double h = 0.01L)
    {
        applyModelHeader(model, ParseModelHeader(inivals, params, hvars));
        model.ModelKind = kind;
        model.ModelIsDiscrete = kind != ModelKindContinuous;
        model.RungeKuttaStepSize = h;
        model.ModelChunk = BuildModelChunk(model, modelText);
        CreateLuaModel(model);
        EXPECT_EQ(model.LuaStatus, 0) << modelText;
        return model.InitialValues;
    }

    bool step(TStateVector& values) { return ModelStep(model, values); }

    ModelState model;
    std::vector<std::string> boxes;

private:
    ErrorBoxHandler m_previous;
};
