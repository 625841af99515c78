// The model editor: the header fields, the model text, the model kind and step size,
// with saving, printing and the OK that puts the model in use.
#pragma once

#include <string>
#include <vector>

#include "platform/MervikWindow.h"
#include "platform/UiServices.h"
#include "shell/core/ModelFile.h"
#include "shell/core/ModelHeader.h"

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The editor's model read and checked, ready to be put in use.
struct EditorModel {
    ModelHeader header;
    bool discrete = true;
    long double stepSize = 0;   // continuous models only
};

class TModelstring : public MervikWindow {
    Q_OBJECT
public:
    // The longest model text the user can type.
    static constexpr int MaxModelTextLength = 100000;

    TModelstring();

    // Fills the editor from a model file and shows its name in both captions; sets
    // ModelIsDiscrete. Throws FileError when the file cannot be opened (the editor and
    // the captions then stay as they were) or read (they then show what was read).
    void LoadModelFile(const std::string& fileName);
    // Writes the editor's content; throws FileError.
    void SaveModelFile(const std::string& fileName) const;

    ModelFileFields fields() const;
    void setModelLines(const std::vector<std::string>& lines);
    // The model text as the chunk takes it: the editor's lines joined by CR LF.
    std::string modelText() const;

    // The step size as the editor shows it.
    QString stepSizeText() const;

    // Reads and checks the header and, for a continuous model, the step size; throws
    // CommandError (a ConversionError for a number) before anything changes.
    EditorModel readModel() const;
    // Puts the editor's model in use, as Load Model and OK do: reads and checks it (a
    // refusal throws before anything changes), takes the header's names and values,
    // builds the chunk, enables the model-dependent commands (which switches noise off),
    // sets ModelKind (and the step size) and creates the Lua state. False when the chunk
    // failed to load (its box has been shown); the model counts as in use all the same.
    bool putModelInUse();

    // The type buttons; they act at once, before OK.
    void discrClick();
    void continuousClick();
    // OK: puts the model in use; hides the editor when its chunk loaded.
    void Button2Click();
    void SaveToolButton1Click();
    void SaveClick();
    void Print1Click();

    QLineEdit* inivals = nullptr;
    QLineEdit* params = nullptr;
    QLineEdit* hvars = nullptr;
    QPlainTextEdit* StringBox = nullptr;
    QRadioButton* discr = nullptr;
    QRadioButton* continuous = nullptr;
    QLabel* rhLabel = nullptr;
    QLineEdit* rh = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QToolButton* SaveToolButton1 = nullptr;
    QToolButton* PrintToolButton1 = nullptr;
    QAction* Save = nullptr;
    QAction* Print1 = nullptr;
    QAction* Close1 = nullptr;
    FileDialogRequest SaveModelDialog;

private:
    void buildControls();
    void bindCommands();
    void setKind(bool discrete);
    // The editor's fields and both captions from a model file's fields.
    void fill(const ModelFileFields& fields, const std::string& fileName);
    void limitModelText();

    // The characters that the latest edit of the model text put in.
    struct Insertion {
        int position = 0;
        int length = 0;
    };

    bool m_filling = false;   // the program, not the user, is changing the model text
    Insertion m_lastInsertion;
};
