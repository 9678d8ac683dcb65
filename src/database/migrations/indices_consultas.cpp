// The indexes the lookups read through: they page 30 rows at a time from the search value in
// either direction, so each searched column needs an ascending and a descending index (without
// the descending one a page up sorts every row below the value). Persons by name, trade name,
// CNPJ/CPF and e-mail; products by description and reference; barcode rows by barcode; and the
// catalogues whose tables came from update steps. Runs on every update: each index is created
// only where it is missing.

#include "database/migrations/indices_consultas.h"

#include "common/metadados_banco.h"
#include "common/rotinas_sistema.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {
namespace {

struct IndiceConsulta {
    const char* nome;
    const char* tabela;
    const char* colunas;  // or the expression, for a computed index
    bool descendente = false;
    bool computado = false;
};

// Firebird 3 names hold at most 31 characters.
const IndiceConsulta kIndices[] = {
    {"IDX_NOME_D_CAD_PESSOA", "CAD_PESSOA", "NOME", true},
    {"IDX_FANTASIA_CAD_PESSOA", "CAD_PESSOA", "FANTASIA"},
    {"IDX_FANTASIA_D_CAD_PESSOA", "CAD_PESSOA", "FANTASIA", true},
    {"IDX_EMAIL_CAD_PESSOA", "CAD_PESSOA", "EMAIL"},
    {"IDX_EMAIL_D_CAD_PESSOA", "CAD_PESSOA", "EMAIL", true},
    {"IDX_CNPJ_CPF_CAD_PESSOA", "CAD_PESSOA", "CNPJ_CPF"},
    {"IDX_CADASTRO_D_CAD_PESSOA", "CAD_PESSOA", "CADASTRO", true},
    // The product lookup binds the company and orders by the column: the optimizer walks
    // (EMPRESA, column) indexes for that, the descending ones for a page up.
    {"IDX_DESCRICAO_D_CAD_PRODUTO", "CAD_PRODUTO", "EMPRESA, DESCRICAO", true},
    {"IDX_REFERENCIA_D_CAD_PRODUTO", "CAD_PRODUTO", "EMPRESA, REFERENCIA", true},
    {"IDX_CADASTRO_D_CAD_PRODUTO", "CAD_PRODUTO", "EMPRESA, CADASTRO", true},
    {"IDX_COD_BARRA_IT_PRODUTO", "CAD_IT_PRODUTO_CODIGO_BARRA", "CODIGO_BARRA"},
    // The product search compares the barcode trimmed: only an index on that expression serves it.
    {"IDX_COD_BARRA_TRIM_IT_PRODUTO", "CAD_IT_PRODUTO_CODIGO_BARRA", "TRIM(CODIGO_BARRA)", false, true},
    // Catalogues made by update steps, per company leading with the company.
    {"IDX_CAD_COR_PRODUTO_DESC", "CAD_COR_PRODUTO", "EMPRESA, DESCRICAO, CADASTRO"},
    {"IDX_CAD_COR_PRODUTO_DESC_D", "CAD_COR_PRODUTO", "EMPRESA, DESCRICAO, CADASTRO", true},
    {"IDX_CAD_COR_PRODUTO_CAD_D", "CAD_COR_PRODUTO", "EMPRESA, CADASTRO", true},
    {"IDX_CAD_ESPEC_TECNICA_DESC", "CAD_ESPECIFICACAO_TECNICA", "EMPRESA, DESCRICAO, CADASTRO"},
    {"IDX_CAD_ESPEC_TECNICA_DESC_D", "CAD_ESPECIFICACAO_TECNICA", "EMPRESA, DESCRICAO, CADASTRO", true},
    {"IDX_CAD_ESPEC_TECNICA_CAD_D", "CAD_ESPECIFICACAO_TECNICA", "EMPRESA, CADASTRO", true},
    {"IDX_CAD_MODELO_ETIQUETA_DESC", "CAD_MODELO_ETIQUETA", "EMPRESA, DESCRICAO, CADASTRO"},
    {"IDX_CAD_MODELO_ETIQUETA_DESC_D", "CAD_MODELO_ETIQUETA", "EMPRESA, DESCRICAO, CADASTRO", true},
    {"IDX_CAD_MODELO_ETIQUETA_CAD_D", "CAD_MODELO_ETIQUETA", "EMPRESA, CADASTRO", true},
    {"IDX_CAD_PNEU_ARO_DESC", "CAD_PNEU_ARO", "EMPRESA, DESCRICAO, CADASTRO"},
    {"IDX_CAD_PNEU_ARO_DESC_D", "CAD_PNEU_ARO", "EMPRESA, DESCRICAO, CADASTRO", true},
    {"IDX_CAD_PNEU_ARO_CAD_D", "CAD_PNEU_ARO", "EMPRESA, CADASTRO", true},
    {"IDX_CAD_PNEU_TAMANHO_DESC", "CAD_PNEU_TAMANHO", "EMPRESA, DESCRICAO, CADASTRO"},
    {"IDX_CAD_PNEU_TAMANHO_DESC_D", "CAD_PNEU_TAMANHO", "EMPRESA, DESCRICAO, CADASTRO", true},
    {"IDX_CAD_PNEU_TAMANHO_CAD_D", "CAD_PNEU_TAMANHO", "EMPRESA, CADASTRO", true},
    {"IDX_CAD_TIPO_FORNECEDOR_DESC", "CAD_TIPO_FORNECEDOR", "EMPRESA, DESCRICAO, CADASTRO"},
    {"IDX_CAD_TIPO_FORNECEDOR_DESC_D", "CAD_TIPO_FORNECEDOR", "EMPRESA, DESCRICAO, CADASTRO", true},
    {"IDX_CAD_TIPO_FORNECEDOR_CAD_D", "CAD_TIPO_FORNECEDOR", "EMPRESA, CADASTRO", true},
    {"IDX_CAD_FAMILIA_DESC", "CAD_FAMILIA", "DESCRICAO, CADASTRO"},
    {"IDX_CAD_FAMILIA_DESC_D", "CAD_FAMILIA", "DESCRICAO, CADASTRO", true},
    {"IDX_CAD_FAMILIA_CAD_D", "CAD_FAMILIA", "CADASTRO", true},
    {"IDX_CAD_MODELO_EDI_DESC", "CAD_MODELO_EDI", "DESCRICAO, CADASTRO"},
    {"IDX_CAD_MODELO_EDI_DESC_D", "CAD_MODELO_EDI", "DESCRICAO, CADASTRO", true},
    {"IDX_CAD_MODELO_EDI_CAD_D", "CAD_MODELO_EDI", "CADASTRO", true},
    {"IDX_CAD_EMAIL_CONTA_NOME", "CAD_EMAIL_CONFIGURACAO_CONTA", "NOME, CADASTRO"},
    {"IDX_CAD_EMAIL_CONTA_NOME_D", "CAD_EMAIL_CONFIGURACAO_CONTA", "NOME, CADASTRO", true},
    {"IDX_CAD_EMAIL_CONTA_CAD_D", "CAD_EMAIL_CONFIGURACAO_CONTA", "CADASTRO", true},
    // The e-invoice management lists a company's invoices of one status, latest first, 30 at a
    // time: walked through this index instead of sorting every invoice of the status.
    {"IDX_NF_VENDA_STATUS_D", "MOV_NOTA_FISCAL_VENDA", "EMPRESA, STATUS, SERIE, NUMERO", true},
    // Every invoice's save takes the company's highest NSU: the highest of this index is at hand,
    // where the text column would have every invoice read.
    {"IDX_NF_VENDA_NSU_D", "MOV_NOTA_FISCAL_VENDA", kNsuNumericoNotaFiscal, true, true},
    // The sales-order lookup reads approved orders from the latest down, and pages up.
    {"IDX_MOV_PEDIDO_VENDA_NUMERO_D", "MOV_PEDIDO_VENDA", "EMPRESA, NUMERO", true},
    // ... and one customer's orders, as the sales-order import opens it.
    {"IDX_MOV_PEDIDO_VENDA_CLIENTE", "MOV_PEDIDO_VENDA", "EMPRESA, CLIENTE, NUMERO"},
    {"IDX_MOV_PEDIDO_VENDA_CLIENTE_D", "MOV_PEDIDO_VENDA", "EMPRESA, CLIENTE, NUMERO", true},
    // The purchase orders built from sales orders start from the pending ones, a few among the
    // company's whole history, and reach their items by key. (Their items' missing purchase-order
    // number would not serve: the items of invoiced orders lack it too.)
    {"IDX_MOV_PEDIDO_VENDA_STATUS", "MOV_PEDIDO_VENDA", "EMPRESA, STATUS"},
    // The e-mail message lookup opens on a company's newest 30 messages.
    {"IDX_MOV_EMAIL_NUMERO_D", "MOV_EMAIL", "EMPRESA, NUMERO", true},
    // One product's stock movement lines, as the reports by product read them: the lines' key
    // leads with the movement. (The inventory sums every table's lines in one pass instead.)
    {"IDX_MOV_IT_MOV_ESTOQUE_PRODUTO", "MOV_IT_MOVIMENTACAO_ESTOQUE", "EMPRESA, PRODUTO"},
    // The expense lookup opens on a company's newest 19 expenses, and pages up and down.
    {"IDX_MOV_DESPESA_NUMERO_D", "MOV_DESPESA", "EMPRESA, NUMERO", true},
    // The MD-e list, latest register first where the company asks for it, 30 rows at a time.
    {"IDX_REG_NF_DESTINADA_NUM_D", "MOV_REGISTRO_NF_DESTINADA", "EMPRESA, NUMERO", true},
    // A supplier's own code of a product, compared trimmed by the product search and read per
    // supplier by the purchase XML import.
    {"IDX_COD_TRIM_IT_GRADE_FORN", "CAD_IT_PRODUTO_GRADE_FORNECEDOR", "TRIM(CODIGO_BARRA)", false, true},
    {"IDX_FORNECEDOR_IT_GRADE_FORN", "CAD_IT_PRODUTO_GRADE_FORNECEDOR", "FORNECEDOR, EMPRESA"},
    // A carrier's bill number is looked for as it is typed and again inside each save; the
    // freight-bill lookup opens on the company's newest bills.
    {"IDX_CONHEC_FRETE_TRANSP", "MOV_CONHECIMENTO_FRETE", "EMPRESA, TRANSPORTADORA, NUMERO_CONHECIMENTO_FRETE"},
    {"IDX_CONHEC_FRETE_NUMERO_D", "MOV_CONHECIMENTO_FRETE", "EMPRESA, NUMERO", true},
    // The CT-e management list: one status, newest first.
    {"IDX_CTE_STATUS_EMISSAO_D", "MOV_CONHECIMENTO_TRANSPORTE", "EMPRESA, STATUS, EMISSAO, SERIE, NUMERO", true},
    // The MDF-e management list: one status, highest series and number first.
    {"IDX_MDFE_STATUS_SERIE_D", "MOV_MANIFESTO_DOC_ELETRONICO", "EMPRESA, STATUS, SERIE, NUMERO", true},
    // The CT-e lookup opens on the company's 19 highest numbers and pages by number; the letter
    // lookup opens on the newest CT-e's letters; a correction field is kept while letters name it.
    {"IDX_CTE_NUMERO", "MOV_CONHECIMENTO_TRANSPORTE", "EMPRESA, NUMERO, SERIE"},
    {"IDX_CTE_NUMERO_D", "MOV_CONHECIMENTO_TRANSPORTE", "EMPRESA, NUMERO, SERIE", true},
    {"IDX_CCE_CTE_NUMERO", "MOV_CARTA_CORRECAO_CTE", "EMPRESA, NUMERO"},
    {"IDX_CCE_CTE_NUMERO_D", "MOV_CARTA_CORRECAO_CTE", "EMPRESA, NUMERO", true},
    {"IDX_IT_CCE_CTE_CAMPO", "MOV_IT_CARTA_CORRECAO_CTE", "CAMPO_CORRECAO"},
    {"IDX_CAD_CAMPOS_CCE_DESC", "CAD_CAMPOS_CARTA_CORRECAO_CTE", "DESCRICAO, CADASTRO"},
    {"IDX_CAD_CAMPOS_CCE_DESC_D", "CAD_CAMPOS_CARTA_CORRECAO_CTE", "DESCRICAO, CADASTRO", true},
    {"IDX_CAD_CAMPOS_CCE_CAD_D", "CAD_CAMPOS_CARTA_CORRECAO_CTE", "CADASTRO", true},
    // One supplier's payables with their totals: the titles' and payments' keys put the supplier
    // after the document, so without these every reload reads the company's whole history.
    {"IDX_MOV_CONTAS_PAGAR_FORNEC", "MOV_CONTAS_PAGAR", "EMPRESA, FORNECEDOR"},
    // A bank's return record finds its title by the boleto's running number, and a batch lists the
    // titles of one account and batch: without these each reads every receivable title.
    {"IDX_MOV_CONTAS_RECEBER_BOL_DOC", "MOV_CONTAS_RECEBER", "EMPRESA, CONTA_BOLETO_BANCARIO, NUMERO_DOCUMENTO_BOLETO"},
    {"IDX_MOV_CONTAS_RECEBER_BOL_LOTE", "MOV_CONTAS_RECEBER", "EMPRESA, CONTA_BOLETO_BANCARIO, NUMERO_LOTE_BOLETO_BANCARIO"},
    {"IDX_MOV_IT_CONTAS_PAGAR_FORNEC", "MOV_IT_CONTAS_PAGAR", "EMPRESA, FORNECEDOR"},
    // The daily sales reports read a period's titles by issue date (new databases have it from
    // their base schema).
    {"IDX_MOV_CONTAS_RECEBER_EMISSAO", "MOV_CONTAS_RECEBER", "EMPRESA, EMISSAO"},
    // The customers without movement read each customer's sale documents by issue date, the
    // last purchase from the newest down (new databases have these from their base schema).
    {"IDX_NF_VENDA_CLIENTE_EMISSAO", "MOV_NOTA_FISCAL_VENDA", "EMPRESA, CLIENTE, EMISSAO"},
    {"IDX_NF_VENDA_CLIENTE_EMISSAO_D", "MOV_NOTA_FISCAL_VENDA", "EMPRESA, CLIENTE, EMISSAO", true},
    {"IDX_CUPOM_CLIENTE_EMISSAO", "MOV_CUPOM_FISCAL", "EMPRESA, CLIENTE, EMISSAO"},
    {"IDX_CUPOM_CLIENTE_EMISSAO_D", "MOV_CUPOM_FISCAL", "EMPRESA, CLIENTE, EMISSAO", true},
    {"IDX_PED_VENDA_CLIENTE_EMISSAO", "MOV_PEDIDO_VENDA", "EMPRESA, CLIENTE, EMISSAO"},
    {"IDX_PED_VENDA_CLIENTE_EMISSAO_D", "MOV_PEDIDO_VENDA", "EMPRESA, CLIENTE, EMISSAO", true},
    // The service-order lookup opens on the company's highest numbers and pages backwards by number.
    {"IDX_MOV_OS_NUMERO_D", "MOV_ORDEM_SERVICO", "EMPRESA, NUMERO", true},
    // The replenishment report finds each product's latest pending and sent purchase orders from
    // the product's items (new databases have it from their base schema).
    {"IDX_IT_PEDIDO_COMPRA_PRODUTO", "MOV_IT_PEDIDO_COMPRA", "EMPRESA, PRODUTO"},
    // The payments an issued cheque made, read by the payables report (new databases have it
    // from their base schema).
    {"IDX_MOV_IT_CONTAS_PAGAR_CHEQUE", "MOV_IT_CONTAS_PAGAR", "EMPRESA, CHEQUE_EMITIDO"},
    // The payables report's preview walks the paid listing in payment-date order, a day at a
    // time (new databases have it from their base schema).
    {"IDX_MOV_IT_CONTAS_PAGAR_DATA", "MOV_IT_CONTAS_PAGAR", "EMPRESA, DATA_PAGAMENTO"},
    // Every window that opens finds its screen by name to read the user's rights on it: without
    // this each opening reads all the user's rights, one screen after another.
    {"IDX_CAD_TELA_SISTEMA_NOME", "CAD_TELA_SISTEMA", "NOME"},
    // One customer's payments (the next sequence of each title a settlement pays, the customer's
    // list after it), a customer's cheque found by its bank, branch, account and number (the
    // same cheque typed twice), and a company cheque by its account and number: the keys put the
    // customer, the bank or the account after other columns, so without these each read every
    // payment or cheque of the company.
    {"IDX_MOV_IT_CONTAS_RECEBER_CLI", "MOV_IT_CONTAS_RECEBER", "EMPRESA, CLIENTE"},
    {"IDX_MOV_CHEQUE_RECEBIDO_CHEQUE", "MOV_CHEQUE_RECEBIDO", "EMPRESA, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE"},
    {"IDX_MOV_CHEQUE_EMITIDO_NUMERO", "MOV_CHEQUE_EMITIDO", "EMPRESA, CONTA, NUMERO_CHEQUE"},
};

}  // namespace

void cria_indices_consultas(MotorAtualizacao& m) {
    for (const IndiceConsulta& i : kIndices) {
        m.confirma_alteracoes_pendentes();
        const QString tabela = QString::fromLatin1(i.tabela);
        // A customer's database may lack a table an earlier step failed to make.
        if (!verifica_tabela_existe(m.principal(), tabela) ||
            verifica_indice_existe(m.principal(), tabela, QString::fromLatin1(i.nome))) {
            continue;
        }
        m.adiciona_linha_comando(QStringLiteral("CREATE ") + (i.descendente ? QStringLiteral("DESCENDING ") : QString()) +
                                     QStringLiteral("INDEX ") + QLatin1String(i.nome) + QStringLiteral(" ON ") + tabela +
                                     (i.computado ? QStringLiteral(" COMPUTED BY (") : QStringLiteral(" (")) +
                                     QLatin1String(i.colunas) + QLatin1Char(')'),
                                 true);
        m.executa_comando_banco_principal();
    }
}

void registra_passo_indices_consultas(RegistroAtualizacao& registro) {
    // Behind the newest month's gate, after its own step: it runs on every update.
    registro.registra_passo({2019, 9, 2, QStringLiteral("cria_indices_consultas"), cria_indices_consultas});
}

}  // namespace zx
