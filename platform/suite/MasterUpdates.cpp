/*
 * Hooks a client dataset's post and delete events so that ApplyUpdates runs within the same call
 * as the change. Attach keeps the handlers it replaces, the new ones run those first, and Detach
 * puts them back, so one object serves one dataset at a time. When applying fails, the change is
 * cancelled locally, the row or position is restored, and an exception reaches whoever posted or
 * deleted.
 */
#include "MasterUpdates.h"
#include "classlib/Field.h"
#include "remote/ClientDataSet.h"
#include "rtl/Exceptions.h"

void TMasterUpdates::Attach(TDataSet* dataSet)
{
    auto* cds = dynamic_cast<TClientDataSet*>(dataSet);
    if (cds == dataSet_.get()) return;
    // The previous dataset gets its handlers back even when the new one is no client dataset;
    // nothing is attached then.
    Detach();
    if (!cds) return;
    dataSet_ = cds;
    ownAfterPost_ = cds->AfterPost;
    ownBeforeDelete_ = cds->BeforeDelete;
    ownAfterDelete_ = cds->AfterDelete;
    cds->AfterPost = [this](TDataSet* ds) {
        if (ownAfterPost_) ownAfterPost_(ds);
        afterPost();
    };
    cds->BeforeDelete = [this](TDataSet* ds) {
        if (ownBeforeDelete_) ownBeforeDelete_(ds);
        // Read before the delete, because afterwards the current record is another one and
        // afterDelete needs the old place.
        deletedRecNo_ = ds->RecNo();
    };
    cds->AfterDelete = [this](TDataSet* ds) {
        if (ownAfterDelete_) ownAfterDelete_(ds);
        afterDelete();
    };
}

void TMasterUpdates::Detach()
{
    if (TClientDataSet* cds = dataSet_.get()) {
        cds->AfterPost = ownAfterPost_;
        cds->BeforeDelete = ownBeforeDelete_;
        cds->AfterDelete = ownAfterDelete_;
    }
    dataSet_ = nullptr;
    ownAfterPost_ = ownBeforeDelete_ = ownAfterDelete_ = nullptr;
}

void TMasterUpdates::afterPost()
{
    try {
        dataSet_->ApplyUpdates();
    } catch (const Exception& e) {
        QString message = e.Message();
        try {
            // A failure while reopening is added below the first message, so the original cause
            // stays on top; the post ends in an exception either way.
            reopenPosted();
        } catch (const Exception& again) {
            message += u'\n' + again.Message();
        }
        throw EDatabaseError(message);
    }
}

void TMasterUpdates::afterDelete()
{
    TClientDataSet* ds = dataSet_.get();
    try {
        ds->ApplyUpdates();
    } catch (const Exception&) {
        ds->CancelUpdates();
        if (deletedRecNo_ > 0) ds->SetRecNo(deletedRecNo_);
        throw;
    }
}

void TMasterUpdates::reopenPosted()
{
    TClientDataSet* ds = dataSet_.get();
    // The log and the field values are both copied before CancelUpdates, which discards them; the
    // last entry tells whether the post was an insert.
    const std::vector<TChange> log = ds->ChangeLog();
    if (log.empty()) return;
    const bool inserted = log.back().Kind == TUpdateKind::Insert;
    // The current record is the row just posted, as the user left it.
    std::vector<std::pair<TField*, Variant>> posted;
    for (TField* f : ds->FieldList())
        if (f->FieldKind() == TFieldKind::Data && !f->ReadOnly()) posted.emplace_back(f, f->Value());
    ds->CancelUpdates();
    if (inserted)
        ds->Append();
    else
        ds->Edit();
    // Entering edit runs the dataset's own handlers (defaults, stamps) and each
    // value given back runs its field's rules, which may change another field:
    // a second round gives back what the first one lost.
    QString refused;
    for (int round = 0; round < 2; ++round) {
        // Only the second round's refusals count: a value refused while another field still held
        // its old content may be accepted once that field is set.
        refused.clear();
        for (auto& [f, v] : posted) {
            if (f->Value() == v) continue;
            try {
                f->SetValue(v);
            } catch (const Exception& e) {
                refused += u'\n' + e.Message();
            }
        }
    }
    if (!refused.isEmpty()) throw EDatabaseError(QStringLiteral("No se pudo devolver al registro:") + refused);
}
