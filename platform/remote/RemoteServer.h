#pragma once
// The connection component that client datasets name as their RemoteServer
// (also across roots, as "FrmNmYelvo.DCOMCnction"). It holds one connection to
// the application server registered under ServerName.
#include "RemoteConnection.h"
#include "classlib/Component.h"

class TRemoteServer : public TComponent, public RemoteConnection {
public:
    explicit TRemoteServer(TComponent* owner = nullptr);
    ~TRemoteServer() override;

protected:
    // Called by Open before connecting, so a derived connection can take its
    // parameters from elsewhere (the suite's context values).
    void BeforeConnect() override {}
};
