#pragma once
// A server registered under a test class name that forwards every request to
// the server registered under another name and records it, so that a test can
// show what a client really sent (and that nothing was answered from a cache).
#include "remote/AppServer.h"

#include <memory>

struct RecordedRequest {
    enum class Kind { GetRecords, ApplyUpdates };
    Kind kind = Kind::GetRecords;
    QString Provider;
    QString CommandText;  // GetRecords only
    TParams Parameters;    // GetRecords only
    int DeltaRows = 0;    // ApplyUpdates only
};

class RequestLog {
public:
    QVector<RecordedRequest> Requests;

    void Clear() { Requests.clear(); }
    // Requests of a kind, to one provider or (empty) to any.
    int Count(RecordedRequest::Kind kind = RecordedRequest::Kind::GetRecords, const QString& provider = {}) const
    {
        int n = 0;
        for (const RecordedRequest& r : Requests)
            if (r.kind == kind && (provider.isEmpty() || r.Provider.compare(provider, Qt::CaseInsensitive) == 0)) ++n;
        return n;
    }
    const RecordedRequest& Last() const { return Requests.last(); }
};

class CountingAppServer : public AppServer {
public:
    CountingAppServer(std::unique_ptr<AppServer> inner, std::shared_ptr<RequestLog> log)
        : inner_(std::move(inner)), log_(std::move(log))
    {
    }

    DataPacket GetRecords(const QString& provider, const QString& commandText, const TParams& params) override
    {
        log_->Requests.append({RecordedRequest::Kind::GetRecords, provider, commandText, params, 0});
        return inner_->GetRecords(provider, commandText, params);
    }

    ApplyResult ApplyUpdates(const QString& provider, const Delta& delta, const QString& mainTable) override
    {
        log_->Requests.append({RecordedRequest::Kind::ApplyUpdates, provider, {}, {}, int(delta.Rows.size())});
        return inner_->ApplyUpdates(provider, delta, mainTable);
    }

private:
    std::unique_ptr<AppServer> inner_;
    std::shared_ptr<RequestLog> log_;
};

// Registers `className` as a counting front of the server registered as
// `innerClassName`; every instance made under it records into `log`.
inline void RegisterCountingServer(const QString& className, const QString& innerClassName,
                                   std::shared_ptr<RequestLog> log)
{
    AppServerRegistry::Register(className, [innerClassName, log](const ConnectionParams& params) {
        return std::unique_ptr<AppServer>(
            std::make_unique<CountingAppServer>(AppServerRegistry::Create(innerClassName, params), log));
    });
}
