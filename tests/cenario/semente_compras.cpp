// The purchasing clerk's part of the seed: the entry nature, the NF-e model, the payment
// condition of the typed invoices, and what the supplier files' import reads (their issuer, its
// codes of the counter's two products, the recipient as the files name it).
#include "cenario/estacao_compras.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "purchasing/nfe_fornecedor_exemplo.h"
#include "support/database_fixture.h"
#include "support/janela_teste.h"

#include <initializer_list>
#include <string>

namespace zx::test::cenario {

void semeiaCompras() {
    const auto executa = [](const std::string& sql) { dm->Firebird.execute(sql); };
    // Its supplier codes name the purchase tests' own products: the scenario's follow.
    prepara_importacao_nfe_fornecedor([&](const std::string& sql) {
        if (sql.find("CAD_IT_PRODUTO_GRADE_FORNECEDOR") == std::string::npos) {
            executa(sql);
        }
    });
    emitente_nfe_fornecedor(executa, "2");
    const std::string natureza = kNaturezaCompras;
    for (const std::string& s : std::initializer_list<std::string>{
             "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) "
             "VALUES ('55', 'NF-E', '1')",
             "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO, "
             "TIPO_CONTROLE_ESTOQUE, "
             "MOVIMENTA_ESTOQUE, GERA_DUPLICATA, USA_NOTA_FISCAL_REFERENCIADA, TRIBUTO_ICMS, "
             "TRIBUTO_IPI, TRIBUTO_PIS, "
             "TRIBUTO_COFINS, GERA_FATURAMENTO_OPERACIONAL, GERA_CREDITO_DEBITO_PIS, "
             "GERA_CREDITO_DEBITO_COFINS) VALUES "
             "(1, '" +
                 natureza +
                 "', 'COMPRA PARA COMERCIALIZACAO', 'Entrada', '1', 'Entrada', '2', '2', '1', "
                 "'000', "
                 "'49', '50', '50', '2', '2', '1')",
             // The recipient the files name, with the data they give.
             "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
             "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
             "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_FORNECEDOR, CNPJ_CPF, ENDERECO, "
             "NUMERO_ENDERECO, BAIRRO, CEP, "
             "CIDADE) VALUES (20, '1', '1', '1', 'DISTRIBUIDORA NORTE', '2', '11.444.777/0001-61', "
             "'AVENIDA PAULISTA', "
             "'1000', 'BELA VISTA', '01.310-100', 3550308) MATCHING (CADASTRO)",
             // The issuer's codes P1 and P2: the shirt and the beer.
             "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, "
             "CODIGO_BARRA, "
             "DESCRICAO_FORNECEDOR) VALUES (1, " +
                 std::to_string(kProdutos[0]) + ", 1, " + std::to_string(kEmitenteXmlCompras) +
                 ", 'P1', 'CAMISETA')",
             "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, "
             "CODIGO_BARRA, "
             "DESCRICAO_FORNECEDOR) VALUES (1, " +
                 std::to_string(kProdutos[1]) + ", 1, " + std::to_string(kEmitenteXmlCompras) +
                 ", 'P2', 'CERVEJA')",
             // Thirty, sixty and ninety days, the cents to the last.
             "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " +
                 std::to_string(kCondicaoCompras) + ", '30/60/90')",
         }) {
        executa(s);
    }
    for (int seq = 1; seq <= 3; ++seq) {
        executa(
            "INSERT INTO CAD_IT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO_PAGAMENTO, SEQ, PRAZO, "
            "PERCENTUAL) VALUES (1, " +
            std::to_string(kCondicaoCompras) + ", " + std::to_string(seq) + ", " +
            std::to_string(30 * seq) + ", 33.33)");
    }
    executa(std::string("UPDATE CAD_EMPRESA SET ") + kEmpresaImportacaoNFe +
            ", CFOP_COMPRA_INTERNA = '" + natureza +
            "', APAGA_XML_IMPORT_NOTA_COMPRA = '2', NAO_GERAR_TITULO_QUEBRADO = '1' WHERE CADASTRO "
            "= 1");
    for (const char* tela :
         {"frmmov_nota_fiscal_compra", "frmmov_contas_pagar_condicao_pagamento"}) {
        direitosAdministrador(QString::fromLatin1(tela), true, true, true);
    }
    carrega_dados_sessao();
}

}  // namespace zx::test::cenario
