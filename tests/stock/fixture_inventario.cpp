/*
 * Writes an inventory and what it refers to as rows of company 1, with the varying values bound as
 * parameters. guardaInventario adds up the lines, inserts the head and then, line by line, has
 * guardaProduto store the product before the line that names it. guardaProduto in turn writes
 * group, subgroup and service before the product, and the barcode after it. Products, units and
 * their parents are replaced when they exist, while heads and lines are plain inserts, so an
 * inventory number is meant to be stored once. The company data is prepared by a separate call.
 */
#include "stock/fixture_inventario.h"

#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

namespace zx::test {

namespace {

using Parametros = std::initializer_list<std::pair<const char*, db::Value>>;

// Names are given without the colon. One entry serves each place where its name stands in the SQL,
// as with :UNIDADE and :FINAL below.
void executa(db::Connection& banco, const std::string& sql, Parametros parametros = {}) {
    db::Statement st(banco, sql);
    for (const auto& [nome, valor] : parametros) {
        st.param(nome) = valor;
    }
    st.execute();
}

// An empty text is stored as null, so that a field left empty in the structs reads as not filled
// in.
db::Value textoOuNulo(const QString& texto) {
    return texto.isEmpty() ? db::Value() : db::Value(texto);
}

// Only a missing value becomes null. Zero is a value: the default tipo_item of 0 is written as 0.
db::Value inteiroOuNulo(const std::optional<int>& v) {
    return v ? db::Value(*v) : db::Value();
}

// Rounds to three decimals, halves away from zero: 2.5 × 1.2345 = 3.08625 becomes 3086.25, then
// 3086, then 3.086.
double tresCasas(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

}  // namespace

void preparaEmpresaFiscal(db::Connection& banco) {
    // The account comes first because the company row below names it in
    // PLANO_CONTAS_ESTOQUE_PRODUTO. The two codes must stay equal.
    executa(banco, R"sql(UPDATE OR INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO,
        CODIGO_CONTA_ANALITICA, NOME_CONTA_ANALITICA, NIVEL_CONTA_ANALITICA)
        VALUES (1, '1140100100', 'ESTOQUE DE MERCADORIAS', 'Analítica', '1', '1.1.4.01.001', 'ESTOQUES', 5))sql");
    // A plain UPDATE: company 1 must already exist, or nothing is written and no error is raised.
    executa(banco, R"sql(UPDATE CAD_EMPRESA SET NOME = :NOME, CNPJ_CPF = '11.222.333/0001-81',
        INSCRICAO_ESTADUAL = '90.123.456-78', INSCRICAO_MUNICIPAL = '123456', ESTADO = 'PR', CIDADE = 4106902,
        ENDERECO = 'RUA DAS FLORES', NUMERO = 100, BAIRRO = 'CENTRO', CEP = '80010-000', FONE_01 = '(41) 3333-4444',
        FAX = '', EMAIL = 'fiscal@comercial.com.br', PERFIL_SPED_FISCAL = 'A - PERFIL A',
        INDICADOR_TIPO_ATIVIDADE = '1 - OUTROS', TIPO_CODIGO_BARRAS = 'Simples', GERA_SPED_FISCAL = '2',
        PLANO_CONTAS_ESTOQUE_PRODUTO = '1140100100',
        NOME_CONTABILISTA = 'MARIA CONTADORA', CPF_CONTABILISTA = '111.444.777-35', CRC_CONTABILISTA = 'PR-012345/O-6',
        CNPJ_CONTABILIDADE = '', CEP_CONTABILIDADE = '80020-000', ENDERECO_CONTABILIDADE = 'AV. SETE DE SETEMBRO',
        NUMERO_ENDERECO_CONTABILIDADE = '55', COMPLEMENTO_CONTABILIDADE = 'SALA 3', BAIRRO_CONTABILIDADE = 'CENTRO',
        FONE_CONTABILIDADE = '(41) 98888-7777', FAX_CONTABILIDADE = '', EMAIL_CONTABILIDADE = 'maria@contabil.com.br',
        CIDADE_CONTABILIDADE = 4106902
        WHERE CADASTRO = 1)sql",
            {{"NOME", QStringLiteral("COMERCIAL ESTRELA LTDA")}});
}

// The flag is stored as text, '2' for fractional quantities allowed and '1' for whole ones.
// Without MATCHING, Firebird finds the row to replace by the primary key.
void guardaUnidade(db::Connection& banco, const QString& codigo, const QString& descricao, bool fracionaria) {
    executa(banco, R"sql(UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO,
        PERMITE_QUANTIDADE_FRACIONARIA) VALUES (1, :CADASTRO, :DESCRICAO, '1', :FRACIONARIA))sql",
            {{"CADASTRO", codigo},
             {"DESCRICAO", textoOuNulo(descricao)},
             {"FRACIONARIA", QString(fracionaria ? QStringLiteral("2") : QStringLiteral("1"))}});
}

void guardaProduto(db::Connection& banco, const ProdutoInventario& p) {
    // Zero means no group: no row is written here and the product's column gets null.
    if (p.grupo > 0) {
        executa(banco, R"sql(UPDATE OR INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO)
            VALUES (1, :CADASTRO, :DESCRICAO, '1'))sql",
                {{"CADASTRO", p.grupo}, {"DESCRICAO", QStringLiteral("GRUPO %1").arg(p.grupo)}});
    }
    // A subgroup may come without a group; its GRUPO_PRODUTO is then null.
    if (p.subgrupo > 0) {
        executa(banco, R"sql(UPDATE OR INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO,
            INATIVO) VALUES (1, :CADASTRO, :DESCRICAO, :GRUPO, '1'))sql",
                {{"CADASTRO", p.subgrupo},
                 {"DESCRICAO", QStringLiteral("SUBGRUPO %1").arg(p.subgrupo)},
                 {"GRUPO", p.grupo > 0 ? db::Value(p.grupo) : db::Value()}});
    }
    // Written before the product, whose LISTA_SERVICO refers to this code.
    if (!p.lista_servico.isEmpty()) {
        executa(banco, R"sql(UPDATE OR INSERT INTO CAD_LISTA_SERVICO (CADASTRO, DESCRICAO, INATIVO)
            VALUES (:CADASTRO, 'SERVICO DA LISTA', '1'))sql",
                {{"CADASTRO", p.lista_servico}});
    }
    // Stock, cost price and average cost are set to 0, so storing an existing product again resets
    // them. Columns not named here keep their values in that case. The unit fills both UNIDADE and
    // UNIDADE_PRODUTO.
    executa(banco, R"sql(UPDATE OR INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO,
        ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, UNIDADE, UNIDADE_PRODUTO, CONTROLA_ESTOQUE, INATIVO, ESTOQUE,
        PRECO_CUSTO, CUSTO_MEDIO, CLASSIFICACAO_FISCAL, TRIBUTO_ICMS, ALIQUOTA_ICMS, TIPO_ITEM_PRODUTO,
        GENERO_ITEM_PRODUTO, CEST, LISTA_SERVICO, GRUPO_PRODUTO, SUBGRUPO_PRODUTO)
        VALUES (1, :CADASTRO, '1', '1', :DESCRICAO, :UNIDADE, :UNIDADE, '2', '1', 0, 0, 0, :NCM, :CST, :ALIQUOTA,
        :TIPO_ITEM, :GENERO, :CEST, :LISTA, :GRUPO, :SUBGRUPO))sql",
            {{"CADASTRO", p.codigo},
             {"DESCRICAO", p.descricao.isEmpty() ? QStringLiteral("PRODUTO %1").arg(p.codigo) : p.descricao},
             {"UNIDADE", textoOuNulo(p.unidade)},
             {"NCM", textoOuNulo(p.ncm)},
             {"CST", textoOuNulo(p.tributo_icms)},
             {"ALIQUOTA", p.aliquota_icms},
             {"TIPO_ITEM", inteiroOuNulo(p.tipo_item)},
             {"GENERO", inteiroOuNulo(p.genero)},
             {"CEST", textoOuNulo(p.cest)},
             {"LISTA", textoOuNulo(p.lista_servico)},
             {"GRUPO", p.grupo > 0 ? db::Value(p.grupo) : db::Value()},
             {"SUBGRUPO", p.subgrupo > 0 ? db::Value(p.subgrupo) : db::Value()}});
    // Removes all earlier barcodes, which frees SEQ 1 and leaves the product with one code, or
    // with none when codigo_barra is empty.
    executa(banco, "DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = 1 AND PRODUTO = :PRODUTO",
            {{"PRODUTO", p.codigo}});
    if (!p.codigo_barra.isEmpty()) {
        executa(banco, R"sql(INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, UNIDADE)
            VALUES (1, :PRODUTO, 1, :CODIGO_BARRA, :UNIDADE))sql",
                {{"PRODUTO", p.codigo}, {"CODIGO_BARRA", p.codigo_barra}, {"UNIDADE", textoOuNulo(p.unidade)}});
    }
}

void guardaInventario(db::Connection& banco, const Inventario& inv) {
    // The sum is needed before the lines are stored, because the head goes in first. A line's own
    // total wins over quantity × cost: 2 × 1.5 and a line with total 10 give 13.
    double soma = 0;
    for (const LinhaInventario& l : inv.linhas) {
        soma += l.total ? *l.total : tresCasas(l.quantidade * l.custo);
    }
    // The generation date is the final date, as :FINAL fills both columns. A total given for the
    // inventory replaces the sum, so a head that disagrees with its lines can be stored.
    executa(banco, R"sql(INSERT INTO MOV_INVENTARIO (EMPRESA, NUMERO, DATA_INICIAL, DATA_FINAL, DATA_GERACAO,
        FUNCIONARIO, NUMERO_LIVRO, TOTAL, TIPO) VALUES (1, :NUMERO, :INICIAL, :FINAL, :FINAL, NULL, :LIVRO, :TOTAL,
        :TIPO))sql",
            {{"NUMERO", inv.numero},
             {"INICIAL", inv.inicial},
             {"FINAL", inv.final},
             {"LIVRO", inv.livro},
             {"TOTAL", inv.total ? *inv.total : soma},
             {"TIPO", inv.tipo}});
    int seq = 0;
    for (const LinhaInventario& l : inv.linhas) {
        // Runs for each line, so when two lines carry the same product code the data of the later
        // one stays in CAD_PRODUTO.
        guardaProduto(banco, l.produto);
        // The line's unit goes only to the line. With CX here and UN in the product, the inventory
        // keeps CX while the product's current unit stays UN.
        const QString unidade = l.unidade.isEmpty() ? l.produto.unidade : l.unidade;
        // Description and total repeat the fallbacks used above, so the line agrees with the
        // product row and with the head's sum.
        executa(banco, R"sql(INSERT INTO MOV_IT_INVENTARIO (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO,
            UNIDADE_PRODUTO, QUANTIDADE, CUSTO_MEDIO, TOTAL) VALUES (1, :NUMERO, :SEQ, :PRODUTO, :DESCRICAO,
            :UNIDADE, :QUANTIDADE, :CUSTO, :TOTAL))sql",
                {{"NUMERO", inv.numero},
                 {"SEQ", ++seq},
                 {"PRODUTO", l.produto.codigo},
                 {"DESCRICAO",
                  l.produto.descricao.isEmpty() ? QStringLiteral("PRODUTO %1").arg(l.produto.codigo) : l.produto.descricao},
                 {"UNIDADE", textoOuNulo(unidade)},
                 {"QUANTIDADE", l.quantidade},
                 {"CUSTO", l.custo},
                 {"TOTAL", l.total ? *l.total : tresCasas(l.quantidade * l.custo)}});
    }
}

}  // namespace zx::test
