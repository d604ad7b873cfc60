#pragma once
// A source of rows under the name that templates use for it. The report finds
// it by that user name among its owner's components.
#include "ReportData.h"
#include "classlib/Component.h"

#include <memory>

class TReportDataSet : public TComponent {
public:
    explicit TReportDataSet(TComponent* owner = nullptr) : TComponent(owner) {}

    const QString& UserName() const { return userName_; }
    void SetUserName(const QString& name) { userName_ = name; }
    const QString& Description() const { return description_; }
    void SetDescription(const QString& text) { description_ = text; }

    // The rows; null until a source is bound.
    ReportData* Data() const { return data_.get(); }
    void SetData(std::unique_ptr<ReportData> data) { data_ = std::move(data); }

private:
    QString userName_;
    QString description_;
    std::unique_ptr<ReportData> data_;
};
