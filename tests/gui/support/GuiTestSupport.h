#pragma once
// Helpers shared by the widget tests: a scratch account for the program's
// context and typing into a formatted edit as a user would.

#include "persist/StandardFolders.h"
#include "util/controls/FmtEdit.h"

#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <string>

namespace pelkaron::test {

/// A scratch account inside dir: home and settings there, no shipped data
/// folder.
inline TFolderInputs ScratchInputs(const QTemporaryDir& dir)
{
    TFolderInputs inputs;
    const std::string root = dir.path().toStdString();
    inputs.environment = {{"HOME", root}, {"XDG_CONFIG_HOME", root + "/config"}};
    inputs.executablePath = root + "/bin/pelkaron";
    inputs.programName = "PelkaronTest";
    return inputs;
}

/// A scratch account inside dir (home, settings and the user's data folder
/// there) whose shipped data folder is `data`.
inline TFolderInputs ScratchInputs(const QTemporaryDir& dir, const std::string& data)
{
    TFolderInputs inputs = ScratchInputs(dir);
    const std::string root = dir.path().toStdString();
    inputs.environment["XDG_DATA_HOME"] = root + "/data";
    inputs.environment["PELKARON_DATA"] = data;
    return inputs;
}

/// Types text into a formatted edit and commits it, as leaving the edit
/// would.
inline void Type(TFmtEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->BeginEdit();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    edit->CommitEdit();
}

} // namespace pelkaron::test
