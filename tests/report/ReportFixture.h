#pragma once
// A report with its data sets, owned by one component as a data module owns them.
#include "TableData.h"
#include "common/QtPrinters.h"
#include "report/PreparedPages.h"
#include "report/Report.h"
#include "report/ReportDataSet.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class ReportFixture : public ::testing::Test {
protected:
    ReportFixture() : owner_(std::make_unique<TComponent>()), report_(new TReport(owner_.get())) {}

    TableData* AddData(const QString& userName, QStringList columns, std::vector<std::vector<Variant>> rows = {})
    {
        auto* wrapper = new TReportDataSet(owner_.get());
        wrapper->SetUserName(userName);
        auto data = std::make_unique<TableData>(std::move(columns), std::move(rows));
        TableData* raw = data.get();
        wrapper->SetData(std::move(data));
        return raw;
    }

    TComponent& Owner() { return *owner_; }
    TReport& Report() { return *report_; }
    const PreparedReport& Pages() const { return report_->PreparedPages(); }
    const PreparedPage& Page(int i) const { return report_->PreparedPages().Pages.at(i); }

    // The text of memo `name` on page `page` (each placement, top to bottom).
    QStringList Texts(int page, const QString& name) const
    {
        QStringList out;
        for (const PlacedText* t : Page(page).TextsOf(name)) out << t->Text();
        return out;
    }
    QString Text(int page, const QString& name) const
    {
        const QStringList all = Texts(page, name);
        return all.size() == 1 ? all.first() : QStringLiteral("<%1 placements>").arg(all.size());
    }
    const PlacedText& Placed(int page, const QString& name, int n = 0) const { return *Page(page).TextsOf(name).at(n); }

    // Every text of a page in the order placed, one per line: the page as read.
    QStringList PageTexts(int page) const
    {
        QStringList out;
        for (const PlacedObject& o : Page(page).Objects)
            if (const auto* t = std::get_if<PlacedText>(&o)) out << t->Source + u'=' + t->Text();
        return out;
    }

private:
    std::unique_ptr<TComponent> owner_;
    TReport* report_;
};
