/*
 * Maps Text and MaxLength onto QLineEdit's own text and limit, with 0 standing for unlimited.
 */
#pragma once
// A one-line text editor.
#include "CustomEdit.h"

#include <QLineEdit>

class TEdit : public TCustomEdit<QLineEdit> {
    Q_OBJECT
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
public:
    explicit TEdit(QWidget* parent = nullptr) : TCustomEdit(parent) {}

    QString Text() const { return text(); }
    void SetText(const QString& value) { setText(value); }
    // 0: no limit.
    int MaxLength() const;
    // A negative length also lifts the limit.
    void SetMaxLength(int length);
};
