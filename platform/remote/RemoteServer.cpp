#include "RemoteServer.h"

TRemoteServer::TRemoteServer(TComponent* owner) : TComponent(owner) {}

// The server instance goes with the component, before the component tree
// forgets it.
TRemoteServer::~TRemoteServer() { Close(); }
