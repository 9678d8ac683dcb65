#pragma once
// The goods receipt's closing check: every volume of every NF-e received must have had its label
// read. The invoices' volume counts are read by their access keys, in statements of at most
// 1,500 keys (the database's limit for one IN list).

#include <QString>

#include <vector>

namespace zx::db {
class Connection;
}

namespace zx::transporte {

// A label row as the check sees it: the NF-e's series and number, and the volume.
struct VolumeLido {
    int serie = 0;
    int numero = 0;
    int volume = 0;
};

struct FechamentoRecebimento {
    QString diferencas;     // one line per volume not read; empty: the receipt closes
    int volumes_notas = 0;  // expected volumes (an invoice of no volume counts one, never read)
    int volumes_lidos = 0;  // labels read
};

// The volumes of the purchase invoices holding `chaves` (in that order) against the labels read.
// Series are compared as numbers: "001" on the invoice is series 1 of the label.
FechamentoRecebimento confere_volumes_recebimento(db::Connection& banco, int empresa,
                                                  const std::vector<QString>& chaves,
                                                  const std::vector<VolumeLido>& lidos);

// "As seguintes notas fiscais estão com diferença ..." with the lines and both totals.
QString mensagem_diferenca_volumes(const FechamentoRecebimento& f);

}  // namespace zx::transporte
