#pragma once
// The suite's components on the billing-parameter demo server, as a screen
// reaches it: one application object, a message service that records what the
// user would have been shown (and answers questions as the test says), and the
// requests the server received.
#include "client/DemoContextFixture.h"
#include "classlib/Application.h"
#include "classlib/Form.h"
#include "classlib/Button.h"
#include "classlib/Edit.h"
#include "common/MessageRecorder.h"
#include "common/QtPrinters.h"
#include "suite/QbeDialog.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTimer>

// The query lines of a lookup on the concepts of company 1.
inline const StringList kConceptLines{"SELECT COD_CONC, NOM_CONC FROM NM_CONCE", "WHERE COD_EMPR = 1"};

class SuiteTest : public DemoContextTest {
protected:
    void SetUp() override
    {
        DemoContextTest::SetUp();
        app->SetTag(1);
    }

    // What the database holds now, read past the application server.
    QList<QStringList> Rows(const QString& sql)
    {
        Database db(scratch_->params());
        QSqlQuery& q = db.Prepared(sql);
        db.Execute(q);
        QList<QStringList> rows;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i) row << q.value(i).toString().trimmed();
            rows << row;
        }
        q.finish();
        return rows;
    }
    int Count(const QString& table) { return Rows(QStringLiteral("SELECT COUNT(*) FROM ") + table)[0][0].toInt(); }
    void Run(const QString& sql)
    {
        Database db(scratch_->params());
        db.Execute(sql);
    }
    QString LastText(const QString& provider)
    {
        for (qsizetype i = log_->Requests.size() - 1; i >= 0; --i)
            if (log_->Requests[i].kind == RecordedRequest::Kind::GetRecords && log_->Requests[i].Provider == provider)
                return log_->Requests[i].CommandText;
        return {};
    }

    std::unique_ptr<TApplication> app = std::make_unique<TApplication>();
    MessageRecorder messages_{MessageService::Yes};
    // Datasets of a test, freed before the application object.
    std::unique_ptr<TComponent> owner = std::make_unique<TComponent>();
};

// Runs `act` on the next modal dialog once it shows; a dialog that `act`
// leaves open is cancelled after five seconds, as a failure.
template <class Dialog>
void WhenNextDialogShows(std::function<void(Dialog&)> act)
{
    TForm::WhenNextModalShows([act = std::move(act)](TForm& d) {
        QTimer::singleShot(5000, &d, [&d] {
            if (!d.IsModal()) return;
            ADD_FAILURE() << "the dialog stayed open";
            d.SetModalResult(mrCancel);
        });
        act(static_cast<Dialog&>(d));
    });
}

// Types into the next query-by-example dialog, by field name, and presses
// Aceptar; a dialog that stays open (an entry refused) is then cancelled.
inline void TypeInNextQbe(const QMap<QString, QString>& entries)
{
    TForm::WhenNextModalShows([entries](TForm& form) {
        auto& dialog = dynamic_cast<TQbeDialog&>(form);
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            TEdit* entry = dialog.Entry(it.key());
            ASSERT_TRUE(entry) << it.key().toStdString();
            entry->SetText(it.value());
        }
        dialog.BtnAceptar()->Click();
        if (dialog.ModalResult() == mrNone) dialog.BtnCancelar()->Click();
    });
}
