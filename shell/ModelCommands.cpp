// The main window's model commands: Load Model, Build New Model, Edit Model, Save Model.
#include "shell/TForm1.h"

#include "shell/Forms.h"
#include "shell/TModelstring.h"

void TForm1::LoadModel1Click()
{
}

void TForm1::BuildModel1Click()
{
}

void TForm1::EditModel1Click()
{
    forms().Modelstring->show();
    forms().Modelstring->raise();
    forms().Modelstring->activateWindow();
}

void TForm1::SaveModel1Click()
{
}
