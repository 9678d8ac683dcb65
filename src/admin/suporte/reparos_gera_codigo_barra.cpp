// Barcodes made for the products that lack them (from purchase XML, the supplier grid, the
// reference or the company's own prefix), the scale products' barcodes rebuilt, and the
// supplier grid's duplicates removed

#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/udm.h"
#include "common/codigo_barras.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/error.h"
#include "platform/db/value.h"
#include "sales/rotinas_venda.h"

#include <functional>
#include <set>
#include <string>
#include <utility>

namespace zx::admin::suporte {
namespace reparos_gera_codigo_barra {

// The company's barcode prefix as its digits (none when unset).
QString prefixo_empresa() {
    // The digits pass through an integer, so the prefix carries no leading zeros, and a stored 0
    // gives "0", not an empty text.
    const db::Field& f = dm->qryempresa.fieldByName("DIGITO_CODIGO_BARRA");
    return f.isNull() ? QString() : QString::number(f.asInteger());
}

// NULL and a text of nothing but blanks both end as an empty string, the one value that
// gera_codigos tests to pass a row over.
QString codigo_texto(const db::Value& v) {
    return v.isNull() ? QString() : v.asString().trimmed();
}

// ---- 2.2.9: the scale products -------------------------------------------------------------

void gera_codigo_balanca(Tfrmsuporte&) {
    if (!confirma_reparo(QStringLiteral(
            "Gerar os códigos de barras para os produtos que exportam para a balança?"))) {
        return;
    }
    // Declared outside the block so that the progress bar is already gone when the result is
    // shown.
    QString erro;
    {
        BarraReparo barra(0, QStringLiteral("Gerando os códigos de barras"));
        // A refused statement rolls the whole run back: never half the scale's products
        // without their barcode.
        try {
            TransacaoReparo transacao;
            const QString prefixo = prefixo_empresa();
            // The flag '2' alone picks the products; whether they already have barcodes makes no
            // difference, and those they have are replaced.
            for (const auto& linha : transacao.seleciona(
                     "SELECT CADASTRO, UNIDADE FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND "
                     "EXPORTA_PRODUTO_BALANCA = '2' ORDER BY CADASTRO",
                     {{"EMPRESA", db::Value(empresa_atual)}})) {
                const int produto = linha[0].asInteger();
                const QString registro = QStringLiteral("Produto %1").arg(produto);
                // The insert below takes these two entries by index, so company must stay first
                // and product second.
                const ParametrosReparo chave = {{"EMPRESA", db::Value(empresa_atual)},
                                                {"PRODUTO", db::Value(produto)}};
                // Every barcode of the product goes, of whatever origin. This must come before the
                // insert, which writes a fixed SEQ 1 and counts on that number being free.
                transacao.executa(
                    "DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = :EMPRESA AND PRODUTO "
                    "= :PRODUTO",
                    chave, registro);
                // One row per product, in the product's own unit with a conversion of 1. The code
                // is built from the product number and the prefix; the supplier argument is left
                // empty, unlike in gera_codigo_uso_interno.
                transacao.executa(
                    R"sql(INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, UNIDADE, UNIDADE_CONVERSAO, ORIGEM, CODIGO_BARRA) VALUES (:EMPRESA, :PRODUTO, 1, :UNIDADE, 1, 'Produto', :CODIGO_BARRA))sql",
                    {chave[0],
                     chave[1],
                     {"UNIDADE", linha[1]},
                     {"CODIGO_BARRA", db::Value(gera_codigo_barra_com_digito(
                                          QString::number(produto), QString(), prefixo))}},
                    registro);
            }
            transacao.confirma();
        } catch (const db::Error& e) {
            // Only database errors become a message here; any other exception goes on to the
            // caller.
            erro = e.message();
        }
    }
    mostra_mensagem(erro.isEmpty()
                        ? QStringLiteral("Códigos de barras gerados com sucesso.")
                        : QStringLiteral("Erro ao gerar os códigos de barras.\n\n") + erro);
}

// ---- 2.2.13 to 2.2.16: barcodes for the products that lack them --------------------------

// A row of the selection: product, supplier, barcode (or the code it is built from), unit,
// description.
struct Geracao {
    QString pergunta;
    // Bound with :EMPRESA and nothing else, so a query with another parameter can't be used here.
    // Its five columns are read by position: a new query must keep their order, even if one of
    // them has to be repeated to fill its place.
    std::string selecao;
    // The barcode of a row: the selected code, or one built from it.
    std::function<QString(const std::vector<db::Value>&)> codigo;
};

// The common path of the four "products without barcode" repairs: ask, select, build each row's
// code, insert what is new and count it. The callers differ only in the question, the query and
// the way a row gives its code.
void gera_codigos(const Geracao& g) {
    if (!confirma_reparo(g.pergunta)) {
        return;
    }
    const QString texto = QStringLiteral("Gerando códigos de barras");
    int gerados = 0;
    // Kept apart from the count because they answer different things: three selected rows whose
    // codes are all blank report "0 código de barras gerados", while no rows at all gives the
    // "Nenhum registro" message.
    bool vazia = false;
    {
        // Opened with a total of 0 because the number of rows is unknown until the query returns;
        // the bar with the real total comes after it.
        BarraReparo filtro(0, texto);
        TransacaoReparo transacao;
        const LinhasReparo linhas =
            transacao.seleciona(g.selecao, {{"EMPRESA", db::Value(empresa_atual)}});
        vazia = linhas.empty();
        if (!vazia) {
            BarraReparo barra(static_cast<int>(linhas.size()), texto);
            // One barcode once per product, however many rows bring it.
            std::set<std::pair<int, QString>> inseridos;
            InsercaoCodigoBarraProduto insercao(&transacao.transacao());
            for (const auto& linha : linhas) {
                // Stepped before the test below, so that skipped rows count too and the bar
                // reaches its total.
                barra.passo();
                const int produto = linha[0].asInteger();
                const QString codigo = g.codigo(linha);
                // The pair is the key, not the code alone. With product 10 bringing 789 from two
                // invoices, the first row is inserted and the second finds its pair taken; product
                // 11 with 789 still goes in. The pair is recorded before the insert, so a refused
                // one isn't tried again. Blank codes are dropped first and don't enter the set.
                if (codigo.isEmpty() || !inseridos.emplace(produto, codigo).second) {
                    continue;
                }
                // A refused row is shown and skipped; the others go on in the same transaction.
                if (insercao.insere(produto, linha[1].isNull() ? 0 : linha[1].asInteger(), codigo,
                                    linha[3].asString().trimmed(), linha[4].asString().trimmed())) {
                    ++gerados;
                }
            }
            // Reached even when some rows were refused, so the accepted ones stay. Nothing is
            // confirmed when the selection was empty, as nothing was written.
            transacao.confirma();
        }
    }
    mostra_mensagem(
        vazia
            ? QStringLiteral("Nenhum registro encontrado, verifique se os códigos de barras já "
                             "foram gerados anteriormente.")
            : QString::number(gerados) + QStringLiteral(" código de barras gerados com sucesso!"));
}

// For the queries whose third column already holds the finished code.
const auto kCodigoSelecionado = [](const std::vector<db::Value>& l) { return codigo_texto(l[2]); };

// The test here is per barcode, not per product: B.PRODUTO IS NULL keeps the items whose own code
// the product lacks, so a product that has 111 still gains 222 from an invoice. When several
// invoices bring the same code, the order by product and invoice number makes the first of them
// supply the supplier, unit and description.
void gera_codigo_xml_compra(Tfrmsuporte&) {
    gera_codigos(
        {QStringLiteral("Deseja realmente gerar os códigos de barras dos produtos com os códigos "
                        "de barras dos arquivos XML das notas de compra?"),
         R"sql(SELECT I.PRODUTO, N.FORNECEDOR, I.CODIGO_BARRAS_PRODUTO_XML, I.UNIDADE_PRODUTO, I.DESCRICAO_PRODUTO_XML
    FROM MOV_IT_NOTA_FISCAL_COMPRA I
    JOIN MOV_NOTA_FISCAL_COMPRA N ON N.EMPRESA = I.EMPRESA AND N.NUMERO = I.NUMERO
    JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO
    LEFT JOIN CAD_IT_PRODUTO_CODIGO_BARRA B ON B.EMPRESA = I.EMPRESA AND B.PRODUTO = I.PRODUTO AND B.CODIGO_BARRA = I.CODIGO_BARRAS_PRODUTO_XML
    WHERE I.EMPRESA = :EMPRESA AND I.CODIGO_BARRAS_PRODUTO_XML IS NOT NULL AND TRIM(I.CODIGO_BARRAS_PRODUTO_XML) <> '' AND B.PRODUTO IS NULL
    ORDER BY I.PRODUTO, I.NUMERO, I.SEQ)sql",
         kCodigoSelecionado});
}

// A product with any barcode at all is left out. That is decided once, when the query runs, so a
// product without barcodes and with three different codes in the grid receives all three.
void gera_codigo_grade_fornecedor(Tfrmsuporte&) {
    gera_codigos(
        {QStringLiteral("Deseja realmente gerar os códigos de barras com os códigos da tabela de "
                        "grade de fornecedor para os produtos que ainda não possuem?"),
         R"sql(SELECT P.CADASTRO, G.FORNECEDOR, G.CODIGO_BARRA, P.UNIDADE, G.DESCRICAO_FORNECEDOR
    FROM CAD_PRODUTO P
    JOIN CAD_IT_PRODUTO_GRADE_FORNECEDOR G ON G.EMPRESA = P.EMPRESA AND G.PRODUTO = P.CADASTRO
    WHERE P.EMPRESA = :EMPRESA AND TRIM(G.CODIGO_BARRA) <> ''
      AND NOT EXISTS (SELECT 1 FROM CAD_IT_PRODUTO_CODIGO_BARRA B WHERE B.EMPRESA = P.EMPRESA AND B.PRODUTO = P.CADASTRO)
    ORDER BY P.CADASTRO, G.SEQ)sql",
         kCodigoSelecionado});
}

// The reference itself becomes the barcode, trimmed and otherwise unchanged. TRIM(...) <> '' also
// leaves out NULL references, since a comparison with NULL isn't true.
void gera_codigo_referencia(Tfrmsuporte&) {
    gera_codigos(
        {QStringLiteral("Deseja realmente gerar os códigos de barras com as referências dos "
                        "produtos para os produtos que ainda não possuem?"),
         R"sql(SELECT P.CADASTRO, P.FORNECEDOR, P.REFERENCIA, P.UNIDADE, P.DESCRICAO
    FROM CAD_PRODUTO P
    WHERE P.EMPRESA = :EMPRESA AND TRIM(P.REFERENCIA) <> ''
      AND NOT EXISTS (SELECT 1 FROM CAD_IT_PRODUTO_CODIGO_BARRA B WHERE B.EMPRESA = P.EMPRESA AND B.PRODUTO = P.CADASTRO)
    ORDER BY P.CADASTRO)sql",
         kCodigoSelecionado});
}

// No stored code is used: the third column repeats the product number just to keep the five-column
// layout, and the function below reads only the first two.
void gera_codigo_uso_interno(Tfrmsuporte&) {
    const QString prefixo = prefixo_empresa();
    gera_codigos(
        {QStringLiteral("Deseja realmente gerar os códigos de barras de uso interno para os "
                        "produtos que ainda não possuem?"),
         R"sql(SELECT P.CADASTRO, P.FORNECEDOR, P.CADASTRO, P.UNIDADE, P.DESCRICAO
    FROM CAD_PRODUTO P
    WHERE P.EMPRESA = :EMPRESA
      AND NOT EXISTS (SELECT 1 FROM CAD_IT_PRODUTO_CODIGO_BARRA B WHERE B.EMPRESA = P.EMPRESA AND B.PRODUTO = P.CADASTRO)
    ORDER BY P.CADASTRO)sql",
         [prefixo](const std::vector<db::Value>& l) {
             // A NULL or zero supplier counts as none. Product 25 of supplier 7 passes "25" and
             // "7"; with supplier 0 it passes "25" and an empty text.
             const bool fornecedor = !l[1].isNull() && l[1].asInteger() > 0;
             return gera_codigo_barra_com_digito(
                 QString::number(l[0].asInteger()),
                 fornecedor ? QString::number(l[1].asInteger()) : QString(), prefixo);
         }});
}

// ---- 2.10.1: the supplier grid's duplicates ------------------------------------------------

void corrige_grade_duplicada(Tfrmsuporte&) {
    if (!confirma_reparo(QStringLiteral(
            "ATENÇÃO!!! Ao executar esta função, produtos serão excluidos da grade de fornecedor, "
            "permanecendo apenas 1 produto por fornecedor e por código do fornecedor. Deseja "
            "realmente continuar?"))) {
        return;
    }
    // The whole choice of rows is made in the stored procedure. Nothing is bound to it, not even
    // the current company. An error leaves before the confirmation and the success message.
    TransacaoReparo transacao;
    transacao.executa("EXECUTE PROCEDURE PRO_CORRIGE_GRADE_FOR_DUPLICADA", {});
    transacao.confirma();
    mostra_mensagem(QStringLiteral("Operação executada com sucesso!!!"));
}

}  // namespace reparos_gera_codigo_barra

// The repairs share one signature taking the support window, even those that don't use it, so that
// they can be registered alike.
void registra_reparos_gera_codigo_barra() {
    using namespace reparos_gera_codigo_barra;
    registra_reparo(QStringLiteral("N229Gerarcdigodebarrasparaprodutosqueexportamparabalana1"),
                    gera_codigo_balanca);
    registra_reparo(QStringLiteral("N2213Preencheroscdigosdebarrascomasnotasdecompra1"),
                    gera_codigo_xml_compra);
    // The two literals join into a single key; the break falls inside a word and must not gain a
    // space.
    registra_reparo(QStringLiteral("N2214Gerarcdigosdebarrascomoscdigosdatabeladegradedefornecedorp"
                                   "araosprodutosqueaindanopossuem1"),
                    gera_codigo_grade_fornecedor);
    registra_reparo(QStringLiteral("N2215Geraroscdigosdebarrascomasrefernciasdosprodutos1"),
                    gera_codigo_referencia);
    registra_reparo(
        QStringLiteral("N2216Gerarcdigosdebarrasdeusointernoparaosprodutosqueaindanopos"),
        gera_codigo_uso_interno);
    registra_reparo(QStringLiteral("BtnCorrigeProdutosDuplicadosGradeFornecedor"),
                    corrige_grade_duplicada);
}

}  // namespace zx::admin::suporte
