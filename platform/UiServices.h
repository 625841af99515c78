// Everything that asks the user something in a window of its own: message boxes, file
// and colour dialogs, the printer dialog, and the desktop's "open" of a document or
// web address. One implementation shows the real dialogs; the tests install a double
// that records the questions and gives scripted answers, so no test waits on a modal
// window.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

struct FileDialogRequest {
    QString title;
    QString filter;            // Qt form: "Model (*.mod);;All files (*)"
    QString defaultSuffix;     // bare suffix: "mod"
    QString initialFolder;
    int filterIndex = 1;       // 1-based, as the windows count the filters
};

struct FileChoice {
    QString fileName;
    int filterIndex = 1;       // the filter the user left selected, 1-based
};

class UiServices {
public:
    virtual ~UiServices() = default;

    virtual void showInformation(const QString& text) = 0;
    virtual void showError(const QString& text) = 0;
    // OK/Cancel question; true for OK.
    virtual bool confirm(const QString& text) = 0;

    virtual std::optional<FileChoice> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<FileChoice> saveFile(const FileDialogRequest& request) = 0;

    virtual std::optional<QColor> chooseColor(const QColor& initial) = 0;
    // The print dialog; true when the user confirmed it (the printer is then set up).
    virtual bool choosePrinter(QPrinter& printer) = 0;

    // The desktop's "open" of a local file path or a web address; the result is not used.
    virtual void openDocument(const QString& pathOrAddress) = 0;
};

// The services in use; the real dialogs unless something else was installed.
UiServices& ui();
// Installs services (nullptr: the real dialogs again); returns the previous ones.
UiServices* setUi(UiServices* services);

// The real dialogs.
class DesktopUiServices : public UiServices {
public:
    void showInformation(const QString& text) override;
    void showError(const QString& text) override;
    bool confirm(const QString& text) override;
    std::optional<FileChoice> openFile(const FileDialogRequest& request) override;
    std::optional<FileChoice> saveFile(const FileDialogRequest& request) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    bool choosePrinter(QPrinter& printer) override;
    void openDocument(const QString& pathOrAddress) override;
};
