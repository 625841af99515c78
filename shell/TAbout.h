// The about box: the program's name, version and makers, with links to web pages.
#pragma once

#include "platform/MervikWindow.h"

class QPushButton;

class TAbout : public MervikWindow {
    Q_OBJECT
public:
    TAbout();

    static const QString LuaAddress;
    static const QString AuthorsAddress;
    static const QString MakersAddress;

    QPushButton* Ok = nullptr;

    void OkClick();
    void LUAClick();
    void Labe22Click();
    void Label18Click();

protected:
    void formClose() override;
};
