// A loaded model without windows: the header and the model text go through the real
// parser, chunk builder and Lua state; error boxes are recorded.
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
        resetModelState();
        m_previous = setErrorBoxHandler([this](const std::string& text) { boxes.push_back(text); });
    }
    void TearDown() override
    {
        setErrorBoxHandler(std::move(m_previous));
        resetModelState();
    }

    // Applies a model as the editor's OK does and returns a copy of its initial values.
    static TStateVector load(const std::string& inivals, const std::string& params, const std::string& hvars,
                             const std::string& modelText, int kind = ModelKindDiscrete, long double h = 0.01L)
    {
        ModelState& s = state();
        applyModelHeader(s, ParseModelHeader(inivals, params, hvars));
        s.ModelKind = kind;
        s.ModelIsDiscrete = kind != ModelKindContinuous;
        s.RungeKuttaStepSize = h;
        s.ModelChunk = BuildModelChunk(s, modelText);
        CreateLuaModel(s);
        EXPECT_EQ(s.LuaStatus, 0) << modelText;
        return s.InitialValues;
    }

    static bool step(TStateVector& values) { return ModelStep(state(), values); }

    std::vector<std::string> boxes;

private:
    ErrorBoxHandler m_previous;
};
