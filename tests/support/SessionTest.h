// The fixture of window tests: a whole session of the program, started fresh for every
// test with the recording UI services, and a temporary folder for the test's files.
#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "RecordingUi.h"
#include "shell/main/Session.h"

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path in the test's temporary folder.
    QString tempPath(const QString& name) const { return files.filePath(name); }
    // Writes a file into the test's temporary folder and returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    static QByteArray readFile(const QString& path);
    // Loads a model from these model-file bytes through File > Load Model.
    void loadModel(const QByteArray& modelFile, const QString& name = QStringLiteral("model.mod"));

    RecordingUi recording;
    QTemporaryDir files;
    std::unique_ptr<Session> session;

private:
    UiServices* m_previousUi = nullptr;
};

// What the window system sends when the user clicks a window's close box.
void closeFromWindowSystem(QWidget* window);

// Finds a window's control by its name; fails the test when there is none.
template <typename T>
T* control(QObject* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no control " << name;
    return found;
}
