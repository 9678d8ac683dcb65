/*
 * Prepares the company for the SPED stock file: screen rights, the stock account, the company's
 * and accountant's data, a stock keeper and an idle product. Its last step reads the stock of the
 * controlled products back into a map that lives as long as the process. estoqueInicialSped lends
 * that map to the checks, so semeiaSped must run first; before that the map is empty.
 */
#include "app/udm.h"
#include "cenario/estacao_sped.h"
#include "cenario/verificacoes.h"
#include "stock/fixture_inventario.h"
#include "support/consultas.h"
#include "support/janela_teste.h"

namespace zx::test::cenario {

namespace {
// A product nobody sells nor buys in the day: its every inventory must list it as seeded.
constexpr int kProdutoParadoSped = 761;
// 37.5 has an exact binary form and std::to_string writes it as 37.500000, so no digit is lost on
// the way into the SQL.
constexpr double kEstoqueParadoSped = 37.5;

// Built on first use, so it does not depend on the order in which static objects of different
// files are initialised.
std::map<int, double>& estoqueSemeadoSped() {
    static std::map<int, double> m;
    return m;
}
}  // namespace

const std::map<int, double>& estoqueInicialSped() {
    return estoqueSemeadoSped();
}

void semeiaSped() {
    for (const char* tela : {"frmmov_inventario", "frmmov_inventario_opcao_sped_fiscal"}) {
        direitosAdministrador(QString::fromLatin1(tela), true, true, true);
    }
    // What the file asks of the company beyond what its NF-e already gives, and its accountant.
    dm->Firebird.execute(R"sql(UPDATE OR INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO,
        CODIGO_CONTA_ANALITICA, NOME_CONTA_ANALITICA, NIVEL_CONTA_ANALITICA)
        VALUES (1, '1140100100', 'ESTOQUE DE MERCADORIAS', 'Analítica', '1', '1.1.4.01.001', 'ESTOQUES', 5))sql");
    // COALESCE fills only what is NULL, so a tax number or address the company already has is
    // kept, while the profile and the accountant's data are overwritten. The stock account named
    // here is the row written just before.
    dm->Firebird.execute(R"sql(UPDATE CAD_EMPRESA SET PERFIL_SPED_FISCAL = 'A - PERFIL A',
        INDICADOR_TIPO_ATIVIDADE = '1 - OUTROS', TIPO_CODIGO_BARRAS = 'Simples', GERA_SPED_FISCAL = '2',
        PLANO_CONTAS_ESTOQUE_PRODUTO = '1140100100',
        CNPJ_CPF = COALESCE(CNPJ_CPF, '11.222.333/0001-81'), INSCRICAO_ESTADUAL = COALESCE(INSCRICAO_ESTADUAL, '110.042.490.114'),
        ENDERECO = COALESCE(ENDERECO, 'RUA UM'), BAIRRO = COALESCE(BAIRRO, 'CENTRO'), CIDADE = COALESCE(CIDADE, 3550308),
        CEP = COALESCE(CEP, '01001-000'),
        NOME_CONTABILISTA = 'MARIA CONTADORA', CPF_CONTABILISTA = '111.444.777-35', CRC_CONTABILISTA = 'SP-012345/O-6',
        CEP_CONTABILIDADE = '01002-000', ENDERECO_CONTABILIDADE = 'AV. SAO JOAO', NUMERO_ENDERECO_CONTABILIDADE = '55',
        BAIRRO_CONTABILIDADE = 'CENTRO', FONE_CONTABILIDADE = '(11) 98888-7777',
        EMAIL_CONTABILIDADE = 'maria@contabil.com.br', CIDADE_CONTABILIDADE = 3550308
        WHERE CADASTRO = 1)sql");
    dm->Firebird.execute(
        "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, FUN_EMPRESA, TIPO_FUNCIONARIO) VALUES (" +
        std::to_string(kEstoquistaSped) + ", '1', '1', '1', 'JOAO ESTOQUISTA', 1, '2')");
    // Only the code and description are set; the other fields keep the defaults of
    // ProdutoInventario. Stock and average cost come from the UPDATE that follows, which needs the
    // row to exist.
    ProdutoInventario parado;
    parado.codigo = kProdutoParadoSped;
    parado.descricao = QStringLiteral("PRODUTO PARADO NO ESTOQUE");
    guardaProduto(dm->Firebird, parado);
    dm->Firebird.execute("UPDATE CAD_PRODUTO SET ESTOQUE = " + std::to_string(kEstoqueParadoSped) +
                         ", CUSTO_MEDIO = 2.25 WHERE EMPRESA = 1 AND CADASTRO = " + std::to_string(kProdutoParadoSped));
    // Goods for resale, as the file's item type asks.
    dm->Firebird.execute("UPDATE CAD_PRODUTO SET TIPO_ITEM_PRODUTO = 0 WHERE EMPRESA = 1 AND CONTROLA_ESTOQUE = '2' "
                         "AND TIPO_ITEM_PRODUTO IS NULL");
    auto& estoque = estoqueSemeadoSped();
    // The map outlives the call, so products of an earlier seeding would otherwise stay in it.
    estoque.clear();
    // Read after the product writes, so it holds the figures as they left them. A row "761|37.5"
    // becomes estoque[761] = 37.5.
    for (const QString& l : linhas_consulta(dm->Firebird, QStringLiteral("SELECT CADASTRO, ESTOQUE FROM CAD_PRODUTO "
                                                                         "WHERE EMPRESA = 1 AND CONTROLA_ESTOQUE = '2'"))) {
        estoque[l.section(QLatin1Char('|'), 0, 0).toInt()] = l.section(QLatin1Char('|'), 1).toDouble();
    }
}

}  // namespace zx::test::cenario
