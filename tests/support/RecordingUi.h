// UI services for tests: records every question and gives scripted answers.
//
// Unanswered questions get the defaults: confirmations OK, file and colour dialogs
// cancelled, the printer dialog cancelled.
#pragma once

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/UiServices.h"

class RecordingUi : public UiServices {
public:
    enum class Kind { Information, Error, Confirmation };
    struct Message {
        Kind kind;
        QString text;
    };

    // What was asked.
    std::vector<Message> messages;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<QColor> colourRequests;
    int printerRequests = 0;
    QStringList openedDocuments;

    // Scripted answers, taken from the front.
    std::deque<bool> confirmAnswers;
    std::deque<std::optional<FileChoice>> fileAnswers;
    std::deque<std::optional<QColor>> colourAnswers;
    // Called for a confirmed printer dialog, to point the printer at a file.
    std::function<bool(QPrinter&)> printerAnswer;

    // Answers the next file dialog with a file (and filter).
    void answerFile(const QString& fileName, int filterIndex = 1);
    void cancelFile() { fileAnswers.push_back(std::nullopt); }

    QStringList errors() const;
    QStringList informations() const;
    QStringList confirmations() const;
    void clear();

    void showInformation(const QString& text) override;
    void showError(const QString& text) override;
    bool confirm(const QString& text) override;
    std::optional<FileChoice> openFile(const FileDialogRequest& request) override;
    std::optional<FileChoice> saveFile(const FileDialogRequest& request) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    bool choosePrinter(QPrinter& printer) override;
    void openDocument(const QString& pathOrAddress) override;

private:
    QStringList textsOf(Kind kind) const;
    std::optional<FileChoice> nextFile(const FileDialogRequest& request);
};
