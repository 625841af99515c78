// The UI services that record every question and give scripted answers.
#include "RecordingUi.h"

// Adds to the back of the queue, so several calls script several dialogs in turn. Open and save
// dialogs draw on this one queue through nextFile().
void RecordingUi::answerFile(const QString& fileName, int filterIndex)
{
    fileAnswers.push_back(FileChoice{fileName, filterIndex});
}

QStringList RecordingUi::textsOf(Kind kind) const
{
    QStringList texts;
    for (const Message& message : messages)
        if (message.kind == kind)
            texts << message.text;
    return texts;
}

QStringList RecordingUi::errors() const { return textsOf(Kind::Error); }
QStringList RecordingUi::informations() const { return textsOf(Kind::Information); }
QStringList RecordingUi::confirmations() const { return textsOf(Kind::Confirmation); }

// Forgets what was asked but keeps the script: answers still queued, and printerAnswer, apply to
// the questions that follow.
void RecordingUi::clear()
{
    messages.clear();
    fileRequests.clear();
    colourRequests.clear();
    printerRequests = 0;
    openedDocuments.clear();
}

void RecordingUi::showInformation(const QString& text) { messages.push_back({Kind::Information, text}); }

void RecordingUi::showError(const QString& text) { messages.push_back({Kind::Error, text}); }

bool RecordingUi::confirm(const QString& text)
{
    // Recorded before the answer is looked up, so a question that gets the default OK is listed
    // too.
    messages.push_back({Kind::Confirmation, text});
    if (confirmAnswers.empty())
        return true;
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

std::optional<FileChoice> RecordingUi::nextFile(const FileDialogRequest& request)
{
    fileRequests.push_back(request);
    if (fileAnswers.empty())
        return std::nullopt;
    // An empty queue and a queued nullopt both cancel the dialog, but the queued one is used up:
    // cancelFile() and then answerFile("a") cancel the first dialog and give "a" to the second.
    const bool chosen = fileAnswers.front().has_value();
    // Copied out, because pop_front() destroys the entry.
    const FileChoice choice = chosen ? *fileAnswers.front() : FileChoice{};
    fileAnswers.pop_front();
    if (!chosen)
        return std::nullopt;
    return choice;
}

std::optional<FileChoice> RecordingUi::openFile(const FileDialogRequest& request) { return nextFile(request); }

std::optional<FileChoice> RecordingUi::saveFile(const FileDialogRequest& request) { return nextFile(request); }

std::optional<QColor> RecordingUi::chooseColor(const QColor& initial)
{
    colourRequests.push_back(initial);
    if (colourAnswers.empty())
        return std::nullopt;
    std::optional<QColor> answer = colourAnswers.front();
    colourAnswers.pop_front();
    return answer;
}

bool RecordingUi::choosePrinter(QPrinter& printer)
{
    ++printerRequests;
    // Calling an empty std::function throws, so an unset printerAnswer has to count as a cancelled
    // dialog.
    return printerAnswer ? printerAnswer(printer) : false;
}

void RecordingUi::openDocument(const QString& pathOrAddress) { openedDocuments << pathOrAddress; }
