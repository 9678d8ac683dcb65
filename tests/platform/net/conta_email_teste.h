#pragma once
// The user's mail pointed at the test SMTP sink: account 3 ("Loja") on the sink's port with its
// password, the user sending through the program's own mail, the sink's authority trusted and
// the internet taken as reachable.

namespace zx::db {
class Connection;
}

namespace zx::net::teste {

class ServidorSmtp;

void contaEmailNoServidor(db::Connection& banco, const ServidorSmtp& srv);

}  // namespace zx::net::teste
