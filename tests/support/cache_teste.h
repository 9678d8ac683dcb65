#pragma once
// The page cache of the test databases.

#include <string>

namespace zx::test {

// Pages of cache an attachment to a test database gets: every test case attaches and detaches
// several times, and with the program's own 2048 pages each attachment maps (and unmaps) 16 MB.
// The test databases are small; the engine's default for per-attachment caches is this.
constexpr int kPaginasCacheTeste = 256;

// Stores `paginas` in the database file's header (embedded, as SYSDBA); 0 leaves the cache to
// the engine's configuration, as the program's databases have it.
void gravaCacheTeste(const std::string& arquivo, int paginas = kPaginasCacheTeste);

// For a benchmark timing what a user waits for: the window environment's copies of the template
// get the program's cache instead of the tests' small one. Call before the environment is set up.
void usaCacheDoPrograma();
bool cacheDoPrograma();

}  // namespace zx::test
