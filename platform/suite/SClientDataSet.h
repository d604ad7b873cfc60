#pragma once
// The suite's client dataset: a dataset on a named provider of the application
// server, reached through a remote connection component. Opening sends the
// query text (the SQL lines, identical to CommandText) with the parameter values
// and fills the dataset from the result. Every post and delete reaches the
// server at once, before the row changes here: when the server refuses it (a
// rule, a duplicate key, a row another user changed meanwhile) the operation
// fails with the server's message, nothing is applied and the record is still
// in edit with what the user typed. Closing (and so reopening) saves a pending
// edit first.
#include "remote/ClientDataSet.h"
#include "rtl/StringList.h"

class SClientDataSet : public TClientDataSet {
public:
    explicit SClientDataSet(TComponent* owner = nullptr);

    // The query text as lines; SetSQL and SetCommandText keep both identical.
    const StringList& SQL() const;
    void SetSQL(const StringList& lines);
    void SetCommandText(const QString& text) override;

    const QString& SMainTable() const { return mainTable_; }
    void SetSMainTable(const QString& table) { mainTable_ = table; }
    // 0 and false on every dataset of the module: then they do nothing.
    int Company() const { return company_; }
    void SetCompany(int company) { company_ = company; }
    bool SAuditFields() const { return auditFields_; }
    void SetSAuditFields(bool on) { auditFields_ = on; }

protected:
    QString UpdateTableName() const override { return mainTable_; }
    int StoreInsert(int beforeId, std::vector<Variant> values) override;
    void StoreUpdate(int id, std::vector<Variant> values) override;
    void StoreDelete(int id) override;
    void ClosingEdit() override;

private:
    StringList sql_;
    QString mainTable_;
    int company_ = 0;
    bool auditFields_ = false;
};
