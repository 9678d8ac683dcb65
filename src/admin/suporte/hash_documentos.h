#pragma once
// The row hashes of whole families of documents (header and items) recomputed in one walk: each
// table of the family is read once over the date range in key order, every row's text formed as
// the single-row routine forms it, and only rows whose hash or column count differ are written.

#include <QDate>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zx::db {
class Connection;
}

namespace zx::admin::suporte {

enum class FamiliaDocumento {
    PreVenda,
    PedidoVenda,
    OrdemServico,
    NotaFiscalVenda,
    CupomFiscal,
    ReducaoZ
};

// A header table with its key columns (its primary key, in order) and date column, and its item
// tables, each keyed by the header's key and one column of its own.
struct FamiliaHash {
    struct Itens {
        std::string tabela;
        std::string ordem;
    };
    std::string cabecalho;
    std::vector<std::string> chaves;
    std::string data;
    bool ate_hoje = false;  // the range ends today (otherwise it has no end)
    std::vector<Itens> itens;
};
const FamiliaHash& familia_hash(FamiliaDocumento familia);

struct ResultadoHashDocumentos {
    int documentos = 0;
    long long linhas = 0;    // rows read, items included
    long long gravadas = 0;  // rows whose hash was written
};

// The documents of every company dated from `inicial` (to `final` when given). `total` hears
// the number of documents before the walk, `passo` each document done. Writes are committed
// every few thousand rows; on an error what was written before it stays and the error goes on.
ResultadoHashDocumentos corrige_hash_documentos(db::Connection& banco, const FamiliaHash& familia,
                                                const QDate& inicial,
                                                const std::optional<QDate>& final_,
                                                const std::function<void(int total)>& total = {},
                                                const std::function<void()>& passo = {});

}  // namespace zx::admin::suporte
