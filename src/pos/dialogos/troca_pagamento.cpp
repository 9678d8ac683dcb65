/*
 * Builds the in-memory row sets that carry instalments and cheques in a payment, and gives them
 * value semantics. A new TrocaPagamento starts with both sets created and empty. Copying a
 * LinhasTroca duplicates columns, rows and current position into a set of its own, so a dialog can
 * work on its copy without touching the caller's rows.
 */
#include "pos/dialogos/troca_pagamento.h"

#include "platform/db/statement.h"

namespace zx {
namespace {

using TipoTroca = db::ColumnInfo::Type;

// For a Numeric the pair is digits and decimals, so 18 and 2 hold amounts to the cent; types
// without a length leave both at 0.
db::FieldDef colunaTroca(const char* nome, TipoTroca tipo, int tamanho = 0, int casas = 0) {
    db::FieldDef f;
    f.name = nome;
    f.type = tipo;
    f.size = tamanho;
    f.scale = casas;
    return f;
}

// Empty rows with the columns of `origem`, then each of its rows in order.
std::unique_ptr<db::ClientDataSet> copiaLinhasTroca(db::ClientDataSet& origem) {
    auto copia = std::make_unique<db::ClientDataSet>();
    for (int i = 0; i < origem.fieldCount(); ++i) {
        const db::Field& f = origem.field(i);
        copia->addFieldDef(colunaTroca(f.fieldName().c_str(), f.dataType(), f.size(), f.scale()));
    }
    // The columns must be declared before this call. They were added in the source's order, which
    // is why values can be copied by index below.
    copia->createDataSet();
    // Walking the source moves its cursor, so the position is noted first. With the cursor on row
    // 2 of 3, both sets end on row 2; with no current row there is nothing to restore.
    const int posicao = origem.recNo();
    for (origem.first(); !origem.eof(); origem.next()) {
        copia->append();
        for (int i = 0; i < origem.fieldCount(); ++i) {
            copia->field(i).setValue(origem.field(i).value());
        }
        copia->post();
    }
    if (posicao > 0) {
        origem.setRecNo(posicao);
        copia->setRecNo(posicao);
    }
    return copia;
}

}  // namespace

LinhasTroca::LinhasTroca(std::unique_ptr<db::ClientDataSet> linhas) : linhas_(std::move(linhas)) {}

// The source must hold a set, as it is dereferenced here. Its cursor moves during the copy and is
// then put back.
LinhasTroca::LinhasTroca(const LinhasTroca& outra) : linhas_(copiaLinhasTroca(*outra.linhas_)) {}

LinhasTroca& LinhasTroca::operator=(const LinhasTroca& outra) {
    if (this != &outra) {
        // The copy is complete before the old set is released, so a failure midway leaves the
        // present rows intact.
        linhas_ = copiaLinhasTroca(*outra.linhas_);
    }
    return *this;
}

TrocaPagamento::TrocaPagamento()
    : cds_parcelas_crediario(cria_parcelas_crediario()),
      cds_cheques_pagamento(cria_cheques_pagamento()) {}

std::unique_ptr<db::ClientDataSet> cria_parcelas_crediario() {
    auto cds = std::make_unique<db::ClientDataSet>();
    cds->addFieldDef(colunaTroca("VENCIMENTO", TipoTroca::Date));
    cds->addFieldDef(colunaTroca("VALOR", TipoTroca::Numeric, 18, 2));
    cds->addFieldDef(colunaTroca("CONDICAO_PAGAMENTO", TipoTroca::Integer));
    cds->addFieldDef(colunaTroca("DESCRICAO_CONDICAO_PAGAMENTO", TipoTroca::String, 60));
    cds->createDataSet();
    return cds;
}

// The holder columns bear the names that TitularChequeFrenteCaixa::preenche writes, so renaming
// one means changing both places.
std::unique_ptr<db::ClientDataSet> cria_cheques_pagamento() {
    auto cds = std::make_unique<db::ClientDataSet>();
    cds->addFieldDef(colunaTroca("BANCO", TipoTroca::Integer));
    cds->addFieldDef(colunaTroca("NOME_BANCO", TipoTroca::String, 60));
    cds->addFieldDef(colunaTroca("AGENCIA", TipoTroca::String, 10));
    cds->addFieldDef(colunaTroca("AGENCIA_DIGITO_VERIFICADOR", TipoTroca::String, 2));
    cds->addFieldDef(colunaTroca("NUMERO_CONTA", TipoTroca::String, 20));
    cds->addFieldDef(colunaTroca("NUMERO_CONTA_DIGITO_VERIFICADOR", TipoTroca::String, 2));
    cds->addFieldDef(colunaTroca("NUMERO_CHEQUE", TipoTroca::String, 20));
    cds->addFieldDef(colunaTroca("CHEQUE_DIGITO_VERIFICADOR", TipoTroca::String, 2));
    cds->addFieldDef(colunaTroca("VENCIMENTO", TipoTroca::Date));
    cds->addFieldDef(colunaTroca("VALOR", TipoTroca::Numeric, 18, 2));
    cds->addFieldDef(colunaTroca("CLIENTE", TipoTroca::Integer));
    cds->addFieldDef(colunaTroca("NOME_CLIENTE", TipoTroca::String, 60));
    cds->addFieldDef(colunaTroca("ENDERECO_CLIENTE", TipoTroca::String, 60));
    cds->addFieldDef(colunaTroca("BAIRRO_CLIENTE", TipoTroca::String, 40));
    cds->addFieldDef(colunaTroca("CEP_CLIENTE", TipoTroca::String, 10));
    cds->addFieldDef(colunaTroca("CIDADE", TipoTroca::Integer));
    cds->addFieldDef(colunaTroca("NOME_CIDADE", TipoTroca::String, 60));
    cds->addFieldDef(colunaTroca("ESTADO", TipoTroca::String, 2));
    cds->addFieldDef(colunaTroca("CNPJ_CPF_CLIENTE", TipoTroca::String, 20));
    cds->addFieldDef(colunaTroca("IE_RG_CLIENTE", TipoTroca::String, 20));
    cds->addFieldDef(colunaTroca("FONE_01_CLIENTE", TipoTroca::String, 20));
    cds->addFieldDef(colunaTroca("CELULAR_CLIENTE", TipoTroca::String, 20));
    cds->addFieldDef(colunaTroca("TITULAR", TipoTroca::String, 60));
    cds->addFieldDef(colunaTroca("OBSERVACAO", TipoTroca::String, 200));
    cds->createDataSet();
    return cds;
}

}  // namespace zx
