#pragma once
// The page cache of the test databases.

#include <string>

namespace zx::test {

// Pages of cache an attachment to a test database gets: every test case attaches and detaches
// several times, and with the program's own 2048 pages each attachment maps (and unmaps) 16 MB.
// The test databases are small; the engine's default for per-attachment caches is this.
constexpr int kPaginasCacheTeste = 256;

// Stores kPaginasCacheTeste in the database file's header (embedded, as SYSDBA).
void gravaCacheTeste(const std::string& arquivo);

}  // namespace zx::test
