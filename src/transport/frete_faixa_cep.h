#pragma once
// The freight of a CT-e priced by the recipient's postcode range: fixed value by weight band,
// price per kilogram above the last band, ad valorem share of the goods, additional amount and
// the gross-up, appended as value lines of the CT-e window's datasets. Amounts are kept in units
// of 1/10 000 and written to the lines in cents.

#include <QString>

#include <cstdint>
#include <optional>

namespace zx::db {
class ClientDataSet;
}

namespace zx::transporte {

// The goods-receipt invoice line being turned into a CT-e.
struct NotaFrete {
    double peso_bruto = 0;
    double cubagem = 0;
    QString cep_destinatario;
};

// PESO_BRUTO, CUBAGEM and CEP_DESTINATARIO of the dataset's current row.
NotaFrete le_nota_frete(db::ClientDataSet& nota);

// One freight rule, as the computation and the collection and redelivery copies read it.
struct FaixaCEP {
    int cadastro = 0;
    double valor_adicional = 0;
    double percentual_nota_fiscal = 0;
    double percentual_fixo = 0;
    QString clona_valores_coleta, clona_valores_reentrega;
    double valor_adicional_coleta = 0, percentual_adicional_coleta = 0;
    double valor_adicional_reentrega = 0, percentual_adicional_reentrega = 0;
};

// The eight digits of a postcode typed with or without its punctuation; empty when it has not
// exactly eight.
QString digitos_cep(const QString& cep);

// Works on the CT-e window's header and value-line datasets, the header being edited. The
// value lines' type column must carry the window's value-type entry (its text handler fills the
// description and the add-up flag).
class FreteFaixaCEP {
public:
    FreteFaixaCEP(db::ClientDataSet& cabecalho, db::ClientDataSet& valores);

    // Weight for freight: the cubed weight (company's kilograms per m³ × cubage) when it is at
    // least the gross weight, else the gross weight; four decimals.
    double CalculaPesoTributavel(const NotaFrete& nota) const;
    // The active rules of the company whose range holds the header's CEP_DESTINATARIO; true when
    // the first has a code.
    bool LocalizaFaixaCEP();
    int faixasEncontradas() const { return encontradas_; }
    const std::optional<FaixaCEP>& faixa() const { return faixa_; }
    // Replaces the CT-e's value lines by those its rule yields; the failures are said, not thrown.
    void CalculaFreteFaixaCEP(const NotaFrete& nota);
    // Appends a line of the type the company setting `tipo` names (an amount of 0 or less appends
    // nothing) and counts the amount in the running total.
    void AdicionaComponenteValor(const QString& tipo, std::int64_t quantia);

    // The running total of this computation, in 1/10 000.
    std::int64_t total() const { return total_; }

private:
    db::ClientDataSet& cabecalho_;
    db::ClientDataSet& valores_;
    std::optional<FaixaCEP> faixa_;
    int encontradas_ = 0;
    std::int64_t total_ = 0;
};

}  // namespace zx::transporte
