#pragma once
// The ABC curves of billed sales: "RV" receipts and their billed items, and billed invoices
// (products and services), summed by the person a window ranks: the customer of the document,
// the supplier of the product. Receipts and invoices are both aliased V, their items I, the
// product PR and its subgroup SP, so the window's one filter (company, period on V.EMISSAO,
// product filters) serves every statement.

#include "forms/curva_abc.h"
#include "reports/sales/vendas_faturadas.h"

#include <string>

namespace zx::relatorios_vendas {

// Whom the sales are summed by: the code column ("V.CLIENTE", "PR.FORNECEDOR") of a person whose
// name is read under `pessoa` ("CL", "FO").
struct EntidadeCurvaAbc {
    const char* codigo;
    const char* pessoa;
};

// CODIGO, NOME, QUANTIDADE and TOTAL (the items' totals net of their apportioned discount, a
// null discount taken as none) per entity: of the receipts, and of the invoices' products and
// services, both parts counted. `filtro` is the window's WHERE, `condicao` the document's own
// lines after it.
std::string cupons_curva_abc(const EntidadeCurvaAbc& entidade, const std::string& filtro,
                             const CondicaoSql& condicao);
std::string notas_curva_abc(const EntidadeCurvaAbc& entidade, const std::string& filtro,
                            const CondicaoSql& condicao);

// The declaration both sales windows start from: screen, caption and report title, the
// documents aliased V, the period on V.EMISSAO.
forms::DeclaracaoCurvaAbc declaracao_curva_abc_vendas(const QString& tela, const QString& titulo);

// An ABC curve of billed sales: runs the receipts' and the invoices' statements and merges their
// rows by entity.
class JanelaCurvaAbcVendas : public forms::JanelaCurvaAbc {
public:
    JanelaCurvaAbcVendas(forms::DeclaracaoCurvaAbc declaracao, EntidadeCurvaAbc entidade, QWidget* parent);

protected:
    // What a member adds to the invoices alone (the partner).
    virtual CondicaoSql condicao_notas() const { return {}; }
    void le_curva_abc() override;

private:
    EntidadeCurvaAbc entidade_;
};

}  // namespace zx::relatorios_vendas
