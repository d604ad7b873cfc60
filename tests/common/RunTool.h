#pragma once
// Runs a command-line tool (the poppler tools that read exported PDFs back)
// and gives its output; a tool that fails or hangs fails the test.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

inline QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
