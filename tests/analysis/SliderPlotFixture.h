// Window tests of the phase and delay plots: a whole session, and a count of the
// model's calls that tells how many runs a command made.
#pragma once

#include <lua.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QString>

#include "SeriesPoints.h"
#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"

// A model text that counts the calls of the model function in the Lua global `calls`.
inline QByteArray countingCalls(const char* modelText)
{
    return QByteArray("calls = (calls or 0) + 1\r\n") + modelText + "\r\n";
}

class SliderPlotTest : public SessionTest {
protected:
    // The calls of the model function since the model was loaded.
    static int modelCalls()
    {
        lua_State* lua = state().LuaState;
        lua_getglobal(lua, "calls");
        const int calls = static_cast<int>(lua_tonumber(lua, -1));
        lua_pop(lua, 1);
        return calls;
    }
};
