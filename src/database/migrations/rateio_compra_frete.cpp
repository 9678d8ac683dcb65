// 2018-03: the sales invoice's interface-export flag, apportionment switches of purchase
// invoices, the freight-type indicators and freight modalities of the NF-e, CFOPs of the company
// for technical assistance and services, and the NF-e payment form of titles.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_mensais_2017_2018.h"

#include "common/software_house.h"
#include "database/server_logic/instaladores_servicos.h"

namespace zx {

using namespace migracao;

namespace {

// The freight codes of the NF-e; each modality stands for the indicator of the same code.
const std::pair<int, const char*> kFretes[] = {
    {0, "CONTRATAÇÃO DO FRETE POR CONTA DO EMITENTE (CIF)"},
    {1, "CONTRATAÇÃO DO FRETE POR CONTA DO DESTINATÁRIO (FOB)"},
    {2, "CONTRATAÇÃO DO FRETE POR CONTA DE TERCEIROS"},
    {3, "TRANSPORTE PRÓPRIO POR CONTA DO REMETENTE"},
    {4, "TRANSPORTE PRÓPRIO POR CONTA DO DESTINATÁRIO"},
    {9, "SEM OCORRÊNCIA DE TRANSPORTE"},
};

// Each name is used twice in the loop of atualiza_banco_2018_03, as the column to add to
// MOV_NOTA_FISCAL_COMPRA and as the column to fill, so an entry must be a valid column name and
// not a label.
const char* const kRateios[] = {"RATEAR_VALOR_DESCONTO", "RATEAR_VALOR_FRETE",
                                "RATEAR_VALOR_DESPESA", "RATEAR_VALOR_IPI",
                                "RATEAR_VALOR_SUBSTITUICAO"};

// Builds twelve statements from the six freight codes, six for the indicators and then six for the
// modalities. MATCHING (CADASTRO) makes a repeated run rewrite the row of a code instead of adding
// a second one, which also overwrites a description or INATIVO value edited there since.
Lote linhas_frete() {
    Lote l;
    for (const auto& [codigo, descricao] : kFretes) {
        // The descriptions are plain char literals with accented letters, so they are decoded
        // explicitly as UTF-8 before they enter the statement.
        l.push_back(
            sql(QStringLiteral("UPDATE OR INSERT INTO CAD_INDICADOR_TIPO_FRETE (CADASTRO, "
                               "DESCRICAO, INATIVO) VALUES (%1, '%2', 1) MATCHING (CADASTRO)")
                    .arg(codigo)
                    .arg(QString::fromUtf8(descricao))));
    }
    // The modalities need a second pass: INDICADOR_TIPO_FRETE is a foreign key to
    // CAD_INDICADOR_TIPO_FRETE, so the indicator of the same code has to be stored first.
    for (const auto& [codigo, descricao] : kFretes) {
        // The first arg fills both %1 markers, the key and the indicator. Code 9 gives VALUES (9,
        // 'SEM OCORRÊNCIA DE TRANSPORTE', 9, 1).
        l.push_back(sql(QStringLiteral("UPDATE OR INSERT INTO CAD_MODALIDADE_FRETE (CADASTRO, "
                                       "DESCRICAO, INDICADOR_TIPO_FRETE, INATIVO) VALUES (%1, "
                                       "'%2', %1, 1) MATCHING (CADASTRO)")
                            .arg(codigo)
                            .arg(QString::fromUtf8(descricao))));
    }
    return l;
}

}  // namespace

void atualiza_banco_2018_03(MotorAtualizacao& m) {
    Lote l{
        campo_opcional("MOV_NOTA_FISCAL_VENDA", "EXPORTAR_NOTA_API", "VARCHAR", "1",
                       {atualiza("MOV_NOTA_FISCAL_VENDA", "EXPORTAR_NOTA_API", "0")}),
        exclui_coluna("MOV_NOTA_FISCAL_VENDA", "EXPORTAR_NOTA_SITE"),
        altera_tipo("MOV_IT_NOTA_FISCAL_COMPRA", "DESCRICAO_PRODUTO_XML", "VARCHAR", "120"),
        atualiza("CAD_SOFTWARE_HOUSE", "HOME_PAGE", kSoftwareHouse.home_page),
        campo_sinalizador("CAD_COR_PRODUTO", "INATIVO", "1"),
        // The purchase-invoice triggers come back on whatever became of the switches.
        Unidade::chamada([](MotorAtualizacao& m) {
            // This stands ahead of the units from kRateios because their updates touch the rows of
            // MOV_NOTA_FISCAL_COMPRA. The lambda captures nothing and works on the engine it is
            // handed, not on the outer m.
            m.desativa_triggers_nota_fiscal_compra();
            return true;
        }),
    };
    for (const char* r : kRateios) {
        // Existing purchase invoices are given the value 2 in the new column.
        l.push_back(campo_opcional("MOV_NOTA_FISCAL_COMPRA", r, "VARCHAR", "1",
                                   {atualiza("MOV_NOTA_FISCAL_COMPRA", r, "2")}));
    }
    junta(l, {
                 Unidade::chamada([](MotorAtualizacao& m) {
                     // Keep this unit behind those of the loop; moved ahead of them, the updates
                     // would run with the triggers on again.
                     m.ativa_triggers_nota_fiscal_compra();
                     return true;
                 }),
                 sql("UPDATE RDB$RELATION_FIELDS SET RDB$NULL_FLAG = NULL WHERE RDB$FIELD_NAME = "
                     "'CIDADE' "
                     "AND RDB$RELATION_NAME = 'CAD_IT_PESSOA_TRANSP_FILIAIS'"),
                 campo_sinalizador("CAD_EMPRESA", "ALTERA_CFOP_ITENS_NFE", "1"),
                 altera_tipo("CAD_INDICADOR_TIPO_FRETE", "DESCRICAO", "VARCHAR", "100"),
                 altera_tipo("CAD_MODALIDADE_FRETE", "DESCRICAO", "VARCHAR", "100"),
             });
    // The rows come after both DESCRICAO columns are widened to 100. The FOB description has 52
    // characters, and CAD_MODALIDADE_FRETE was created with room for 50.
    junta(l, linhas_frete());
    junta(l,
          {
              cfop_empresa("CFOP_ASSISTENCIA_INTERNA"),
              cfop_empresa("CFOP_ASSISTENCIA_EXTERNA"),
              altera_tipo("CAD_IT_PRODUTO_GRADE_FORNECEDOR", "CODIGO_BARRA", "VARCHAR", "50"),
              campo_opcional("MOV_CONTAS_RECEBER", "FORMA_PAGAMENTO_NFE", "VARCHAR", "2"),
              campo_opcional("MOV_CONTAS_PAGAR", "FORMA_PAGAMENTO_NFE", "VARCHAR", "2"),
              Unidade::chamada(cria_procedure_pro_mov_contas_receber),
              cfop_empresa("CFOP_SERVICO_INTERNA"),
              cfop_empresa("CFOP_SERVICO_EXTERNA"),
              campo_opcional("MOV_IT_NOTA_FISCAL_COMPRA", "VALOR_FRETE_XML", "DOUBLE PRECISION"),
              campo_opcional("MOV_IT_NOTA_FISCAL_COMPRA", "VALOR_DESPESA_XML", "DOUBLE PRECISION"),
          });
    // Up to here the units have just been collected; their order in the list is the order the
    // steps above rely on.
    m.executa_lote(l);
}

}  // namespace zx
