#pragma once
// The suite's remote connection: ServerGUID and ServerName name the
// application server; the database it opens is the one the context values
// describe when it connects (gStProtocolo, gStAliasCnx, gStParSrv, gStParUsu,
// gStParPas). The password is handed to the server and forgotten at once.
#include "remote/RemoteServer.h"

class SDCOMConnection : public TRemoteServer {
public:
    explicit SDCOMConnection(TComponent* owner = nullptr);

protected:
    void BeforeConnect() override;
    void AfterConnect() override;
};
