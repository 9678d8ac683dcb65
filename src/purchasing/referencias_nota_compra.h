#pragma once
// What a purchase invoice cites besides its items: the company's sales invoices or other
// purchase entries (the kind switch decides which, and the grid's columns follow it), the
// legislation texts for purchases, and, read only, the company's sales invoices that return
// goods received under this purchase for industrialisation.

#include <QString>

namespace zx {

namespace db {
class ClientDataSet;
}

class Tfrmmov_nota_fiscal_compra;

// A sales invoice may be cited only once billed or authorised.
bool status_nota_venda_citavel(const QString& status);
QString mensagem_status_nota_venda(const QString& nome_cliente, const QString& status);

// The legislation text as its grid column shows it: one line (every line break a blank), at
// most 150 characters.
QString detalhamento_legislacao(const QString& descricao);

// The returns list of the purchase whose access key is `chave` (blank: an empty list).
void abre_retorno_remessa_industrializacao(db::ClientDataSet& retornos, const QString& chave);

// The kind of the cited documents, "Compra" or "Venda", set as the user's choice or an import's:
// the header takes it with the company's default plan of accounts and cost centre for that kind.
// A kind shown because an invoice was loaded writes nothing (the grid follows it all the same).
void escolhe_tipo_referenciada_compra(Tfrmmov_nota_fiscal_compra& janela, const QString& tipo);

}  // namespace zx
