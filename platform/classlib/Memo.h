#pragma once
// A multi-line text editor; its lines are the text split at line breaks.
#include "CustomEdit.h"
#include "rtl/StringList.h"

#include <QPlainTextEdit>

class TMemo : public TCustomEdit<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    QString Text() const { return toPlainText(); }
    void SetText(const QString& value);
    StringList Lines() const;
    void SetLines(const StringList& lines) { SetText(lines.Text()); }
};
