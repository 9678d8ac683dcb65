#pragma once
// What the engine's monitoring tables say about who else uses a database.

namespace zx::db {

class Connection;

// User attachments to the database of `c` besides `c` itself (the engine's own carry the
// system flag). Steps that must run alone, such as redeclaring functions or putting a restored
// copy in place, ask this first.
int outras_conexoes(Connection& c);

}  // namespace zx::db
