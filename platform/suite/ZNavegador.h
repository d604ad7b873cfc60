#pragma once
// The suite's data navigator: the class library's, under the suite's name.
#include "classlib/DBNavigator.h"

class TZNavegador : public TDBNavigator {
    Q_OBJECT
public:
    explicit TZNavegador(QWidget* parent = nullptr) : TDBNavigator(parent) {}
};
