// The product-text repairs of the support window run from its menu: descriptions without
// accents in the products and in the items of the period's documents (each item its own text,
// other characters kept, row hashes refreshed), the two site-text wording fixes, and the CEST
// copied from the NCM rows.

#include "admin/suporte/reparo.h"
#include "admin/suporte_reparos_teste.h"
#include "common/hash_registros.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"

#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace zx::test {
namespace suporte_reparos {
// Declared by hand in its own namespace, so the parameter types here must match those of the
// definition or the link fails. It runs the given action with the list of dates at hand for the
// repair's period; the list it returns is not used in these tests.
QStringList comDatas(const std::function<void()>& acao, const QStringList& datas);
}  // namespace suporte_reparos

namespace suporte_textos_produto {

// These identifiers select the menu entry that executaEntrada runs, so they are passed on exactly
// as written, including their missing letters.
const char* const kAcentos = "N2212Removeracentosecaracteresespeciaisdadescriodosprodutos1";
const char* const kRoupeiro = "AlteraoocampoObservaoSitetrocarRoupeiroporGuardaroupa1";
const char* const kPainel = "AlteraoocampoObservaoSitetrocarPainelTVporPainelparaTV1";
const char* const kCest = "N2217ImportaroCESTdaClassificaoFiscalparaoCadastrodosProdutos1";

using Chave = std::vector<std::pair<QString, QString>>;

// The tests share one sequence: insert rows while collecting their keys in escritos_, call
// gravaHashes once all rows are in, run the repair from its menu entry, then compare messages and
// table contents and check each collected hash. A hash is thus valid before the repair, and
// hashConfere afterwards shows whether a changed row had its hash renewed.
class SuporteTextosProdutoTest : public SuporteProdutoReparoTest {
protected:
    // registros_hash is a global that outlives a test, so it is emptied on both sides of each one.
    // Entries left in it would otherwise be there when the next test starts.
    void SetUp() override {
        SuporteProdutoReparoTest::SetUp();
        registros_hash.clear();
    }
    // Runs in the reverse order of SetUp: the global list is emptied before the base fixture is
    // taken down.
    void TearDown() override {
        registros_hash.clear();
        SuporteProdutoReparoTest::TearDown();
    }
    // toStdString encodes as UTF-8, which keeps the accented letters these tests depend on.
    void executaTexto(const QString& sql) { executa(sql.toStdString()); }
    // A row written with its hash as a save makes it (tables without one are left as they are).
    void protegido(const QString& tabela, const Chave& chave) {
        // Rows of tables that are not protected are not collected, so escritos_ can hold fewer
        // entries than the rows inserted. The count checked in the accents test relies on this.
        if (admin::suporte::tabela_protegida(banco(), tabela)) {
            escritos_.push_back(registro_hash(tabela, chave));
        }
    }
    // Hands the collected rows to the global list that grava_hash_registros works from, and
    // commits. It has to come after the last insert and before the repair.
    void gravaHashes() {
        // A copy, not a move: escritos_ is read again after the repair to check the same rows.
        registros_hash = escritos_;
        banco().defaultTransaction().startIfNone();
        grava_hash_registros(banco());
        banco().defaultTransaction().commit();
        // Emptied so that the repair starts with no pending rows of the test's own.
        registros_hash.clear();
    }
    // Inserts one product and collects its key. colunas and valores are extra column names and
    // their SQL values, and must be given together and in the same order. valores carries its own
    // quotes, as in "'Roupeiro'", while descricao is placed between quotes as it is and so must
    // not contain an apostrophe.
    void produto(int empresa, int cadastro, const QString& descricao, const QString& colunas = {},
                 const QString& valores = {}) {
        // The last arg call fills %4 and %5 in a single pass, so a percent sign followed by a
        // digit in the description is not taken for the place of valores.
        executaTexto(
            QStringLiteral(
                "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, "
                "ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO%1) VALUES (%2, %3, '1', '1', '%4'%5)")
                .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
                .arg(empresa)
                .arg(cadastro)
                .arg(descricao, valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
        protegido(QStringLiteral("CAD_PRODUTO"),
                  {{QStringLiteral("EMPRESA"), QString::number(empresa)},
                   {QStringLiteral("CADASTRO"), QString::number(cadastro)}});
    }
    // Runs an entry that asks for a period. respostas answers the questions in order and datas
    // gives the dates as ddMMyyyy; the result is the messages shown.
    QStringList executaReparo(const char* objeto, std::initializer_list<bool> respostas,
                              const QStringList& datas) {
        // Capturing by reference assumes that comDatas calls the action before it returns, since
        // respostas and objeto belong to this call.
        suporte_reparos::comDatas([&] { executaEntrada(objeto, respostas); }, datas);
        return mensagens();
    }
    std::vector<RegistroHash> escritos_;
};

// One document of each kind on 05/03/2024 and one on 05/04/2024, each with its items.
struct Documento {
    const char* cabecalho;           // %N number, %D issue date
    const char* item;                // %N number, %S item, %T text
    const char* itens;               // the table of the items
    // The order matters: position 0 is the company, the values of fixo belong to the positions
    // from 1 on, and the number and item come last.
    std::vector<const char*> chave;  // the items' key columns (company, then the rest)
    // Several values are separated by '|'. For coupons "001|2024" gives CAIXA = 001 and ANO =
    // 2024.
    const char* fixo;                // the fixed key values after the company, before the number
};

const std::vector<Documento>& documentos() {
    static const std::vector<Documento> d = {
        {"INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_SERIE_CRIPTOGRAFADO, "
         "EMISSAO_CRIPTOGRAFADO, "
         "TIPO_DOCUMENTO_CRIPTOGRAFADO, EMISSAO) VALUES (1, '001', 2024, %N, 'X', 'X', 'X', '%D')",
         "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, "
         "DESCRICAO_PRODUTO) VALUES (1, "
         "'001', 2024, %N, %S, 1, '%T')",
         "MOV_IT_CUPOM_FISCAL",
         {"EMPRESA", "CAIXA", "ANO", "NUMERO", "SEQ"},
         "001|2024"},
        {"INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, EMISSAO) VALUES (1, %N, '%D')",
         "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, NATUREZA_OPERACAO, "
         "DESCRICAO_PRODUTO) "
         "VALUES (1, %N, %S, 1, '1102', '%T')",
         "MOV_IT_NOTA_FISCAL_COMPRA",
         {"EMPRESA", "NUMERO", "SEQ"},
         ""},
        {"INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
         "COMUNICADO_ENVIO_NFE_POR_EMAIL, "
         "EMISSAO) VALUES (1, 1, %N, 'NF', '1', '%D')",
         "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
         "DESCRICAO_PRODUTO) VALUES (1, "
         "1, %N, %S, 1, '%T')",
         "MOV_IT_NOTA_VENDA_PRODUTO",
         {"EMPRESA", "SERIE", "NUMERO", "SEQ"},
         "1"},
        {"INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, EMISSAO) VALUES (1, %N, '%D')",
         "INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, ITEM_CANCELADO, "
         "DESCRICAO_PRODUTO) VALUES "
         "(1, %N, %S, 1, 'Não', '%T')",
         "MOV_IT_PEDIDO_COMPRA",
         {"EMPRESA", "NUMERO", "SEQ"},
         ""},
        {"INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, EMISSAO, EMISSAO_CRIPTOGRAFADO) VALUES "
         "(1, %N, '%D', 'X')",
         "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, DATA_INCLUSAO, "
         "DESCRICAO_PRODUTO) VALUES "
         "(1, %N, %S, 1, '2024-03-05', '%T')",
         "MOV_IT_PEDIDO_VENDA",
         {"EMPRESA", "NUMERO", "SEQ"},
         ""},
        // Every inventory is rewritten, whatever its date.
        {"INSERT INTO MOV_INVENTARIO (EMPRESA, NUMERO) VALUES (1, %N)",
         "INSERT INTO MOV_IT_INVENTARIO (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO) VALUES "
         "(1, %N, %S, 1, "
         "'%T')",
         "MOV_IT_INVENTARIO",
         {"EMPRESA", "NUMERO", "SEQ"},
         ""},
    };
    return d;
}

// Fills a header or item template. A marker that the template lacks is simply not replaced, so
// headers get a dummy item and text, items a dummy date, and the inventory header ignores its
// date. For number 10, item 2 and text PÃO, the inventory item becomes VALUES (1, 10, 2, 1,
// 'PÃO').
QString preenche(const char* modelo, int numero, int seq, const QString& texto, const char* data) {
    return QString::fromUtf8(modelo)
        .replace(QStringLiteral("%N"), QString::number(numero))
        .replace(QStringLiteral("%S"), QString::number(seq))
        .replace(QStringLiteral("%T"), texto)
        .replace(QStringLiteral("%D"), QLatin1String(data));
}

TEST_F(SuporteTextosProdutoTest, AcentosRemovidosItemPorItemNoPeriodo) {
    // The º and the & must survive while the accented letters lose their marks: the expected
    // result is "CAFE Nº 1 & ACUCAR".
    produto(1, 1, QStringLiteral("CAFÉ Nº 1 & AÇÚCAR"));
    produto(1, 2, QStringLiteral("PÃO"));
    // A product of company 2 that must keep its accents, as this repair stays within company 1.
    produto(2, 1, QStringLiteral("CAFÉ DA OUTRA"));
    // The purchase-invoice items name operation '1102', so it is registered before they are
    // inserted.
    executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO) VALUES (1, '1102')");
    // Each item has a text of its own, different from the description of product 1 that they all
    // point to. Copying the product's description, or one item's text to the others, would
    // therefore show up in the comparison.
    const QStringList dentro = {QStringLiteral("CAFÉ"), QStringLiteral("PÃO"),
                                QStringLiteral("AÇÚCAR")};
    for (const Documento& d : documentos()) {
        // Document 10 falls inside the March period given to the repair, and document 11, a month
        // later, falls outside it.
        executaTexto(preenche(d.cabecalho, 10, 0, {}, "2024-03-05"));
        executaTexto(preenche(d.cabecalho, 11, 0, {}, "2024-04-05"));
        for (int seq = 1; seq <= 3; ++seq) {
            for (const int numero : {10, 11}) {
                executaTexto(preenche(d.item, numero, seq, dentro[seq - 1], ""));
                Chave chave = {{QStringLiteral("EMPRESA"), QStringLiteral("1")}};
                const QStringList fixos = QString::fromUtf8(d.fixo).split(u'|', Qt::SkipEmptyParts);
                // Starts at 1 because position 0, the company, is already in the key. Coupon 10,
                // item 1 ends up as EMPRESA=1, CAIXA=001, ANO=2024, NUMERO=10, SEQ=1.
                std::size_t c = 1;
                for (const QString& f : fixos) {
                    chave.emplace_back(QLatin1String(d.chave[c++]), f);
                }
                chave.emplace_back(QStringLiteral("NUMERO"), QString::number(numero));
                chave.emplace_back(QStringLiteral("SEQ"), QString::number(seq));
                protegido(QLatin1String(d.itens), chave);
            }
        }
    }
    gravaHashes();

    const QStringList m =
        executaReparo(kAcentos, {true}, {QStringLiteral("01032024"), QStringLiteral("31032024")});

    EXPECT_EQ(m, (QStringList{
                     QStringLiteral(
                         "Confirmação: Remover os acentos e caracteres especiais da descrição dos "
                         "produtos?"),
                     QStringLiteral("Atenção: Descrição dos produtos alterada com sucesso!")}));
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT EMPRESA, CADASTRO, DESCRICAO FROM CAD_PRODUTO ORDER BY 1, 2")),
              (QStringList{QStringLiteral("1|1|CAFE Nº 1 & ACUCAR"), QStringLiteral("1|2|PAO"),
                           QStringLiteral("2|1|CAFÉ DA OUTRA")}));
    for (const Documento& d : documentos()) {
        SCOPED_TRACE(d.itens);
        const bool inventario = QLatin1String(d.itens) == QLatin1String("MOV_IT_INVENTARIO");
        // Document 11 keeps its accents everywhere except in the inventory, where both documents
        // are rewritten.
        EXPECT_EQ(linhas(QStringLiteral(
                             "SELECT NUMERO, SEQ, DESCRICAO_PRODUTO FROM %1 ORDER BY NUMERO, SEQ")
                             .arg(QLatin1String(d.itens))),
                  (QStringList{
                      QStringLiteral("10|1|CAFE"), QStringLiteral("10|2|PAO"),
                      QStringLiteral("10|3|ACUCAR"),
                      inventario ? QStringLiteral("11|1|CAFE") : QStringLiteral("11|1|CAFÉ"),
                      inventario ? QStringLiteral("11|2|PAO") : QStringLiteral("11|2|PÃO"),
                      inventario ? QStringLiteral("11|3|ACUCAR") : QStringLiteral("11|3|AÇÚCAR")}));
    }
    // Products, coupon items, sales-invoice items and sales-order items carry hashes.
    EXPECT_EQ(escritos_.size(), 3u + 3 * 6);
    // The 21 entries are 3 products plus, for three item tables, 3 items in each of 2 documents.
    // Rows the repair leaves alone, such as those of document 11, must still match their hashes
    // too.
    for (const RegistroHash& r : escritos_) {
        EXPECT_TRUE(hashConfere(banco(), r)) << r[1].toStdString();
    }
}

// ---- the site texts ------------------------------------------------------------------------

TEST_F(SuporteTextosProdutoTest, TextoDoSiteTrocadoSoOndeAPalavraEstaComoEscrita) {
    struct Caso {
        int produto;
        const char* antes;
        const char* depois;
    };
    // The word as written decides whether a row is changed, but within a chosen row every spelling
    // is replaced. Row 1 contains "Roupeiro", so its ROUPEIRO and roupeiro change as well; row 2
    // has only ROUPEIRO and stays as it is. Row 3 is left for the second repair.
    static const Caso roupeiro[] = {
        {1, "Roupeiro 6 portas. O ROUPEIRO e o roupeiro",
         "Guarda-roupa 6 portas. O Guarda-roupa e o Guarda-roupa"},
        {2, "ROUPEIRO casal", "ROUPEIRO casal"},
        {3, "Painel TV com painel tv", "Painel TV com painel tv"},
    };
    for (const Caso& c : roupeiro) {
        produto(1, c.produto, QStringLiteral("PRODUTO"), QStringLiteral("OBSERVACAO_SITE"),
                QStringLiteral("'%1'").arg(QString::fromUtf8(c.antes)));
    }
    // Company 2 has the exact word and must still keep it.
    produto(2, 1, QStringLiteral("PRODUTO"), QStringLiteral("OBSERVACAO_SITE"),
            QStringLiteral("'Roupeiro'"));
    gravaHashes();
    const auto site = [this] {
        return linhas(QStringLiteral(
            "SELECT EMPRESA, CADASTRO, OBSERVACAO_SITE FROM CAD_PRODUTO ORDER BY 1, 2"));
    };

    executaEntrada(kRoupeiro, {true});

    EXPECT_EQ(
        mensagens(),
        (QStringList{QStringLiteral(
                         "Confirmação: Deseja realmente alterar a observação site de Roupeiro para "
                         "Guarda-roupa?"),
                     QStringLiteral("Atenção: Atualização Concluída com sucesso.")}));
    QStringList esperado;
    for (const Caso& c : roupeiro) {
        esperado << QStringLiteral("1|%1|%2").arg(c.produto).arg(QString::fromUtf8(c.depois));
    }
    esperado << QStringLiteral("2|1|Roupeiro");
    EXPECT_EQ(site(), esperado);

    executaEntrada(kPainel, {true});
    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral(
                      "Confirmação: Deseja realmente alterar a observação site de Painel TV para "
                      "Painel para TV?"),
                  QStringLiteral("Atenção: Atualização Concluída com sucesso.")}));
    // Index 2 is product 3, because the cases are listed in product order, as the query sorts
    // them. The lower-case "painel tv" changes along with the exact "Painel TV" in the same text.
    esperado[2] = QStringLiteral("1|3|Painel para TV com Painel para TV");
    EXPECT_EQ(site(), esperado);
    // Checked after both repairs, so a hash left stale by either one would fail here.
    for (const RegistroHash& r : escritos_) {
        EXPECT_TRUE(hashConfere(banco(), r));
    }

    // A second run of each changes nothing.
    for (const char* entrada : {kRoupeiro, kPainel}) {
        // The new texts no longer contain the words searched for: "Guarda-roupa" has no
        // "Roupeiro", and "Painel para TV" has no "Painel TV".
        executaEntrada(entrada, {true});
        EXPECT_EQ(site(), esperado) << entrada;
    }
    mensagens();
}

// ---- 2.2.17 --------------------------------------------------------------------------------

TEST_F(SuporteTextosProdutoTest, CestDaClassificacaoEmTodasAsEmpresas) {
    // Only this NCM has a CEST to copy; the next two have none to give and must not erase what a
    // product already has.
    executa(
        "INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO, CEST) VALUES "
        "('94036000', 'A', 'N', "
        "'1400100')");
    executa(
        "INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO, CEST) VALUES "
        "('84713012', 'B', 'N', "
        "NULL)");
    executa(
        "INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO, CEST) VALUES "
        "('85165000', 'C', 'N', "
        "'')");
    struct Caso {
        int empresa;
        int produto;
        const char* ncm;
        const char* antes;
        const char* depois;
    };
    // NCM 94036000 fills a missing CEST, replaces an existing '0000000', and reaches company 2 as
    // well. Products 3 and 4 have an NCM without a CEST and product 5 has no NCM, so each keeps
    // its own value. antes is raw SQL, quotes included, while depois is the plain text read back.
    static const Caso casos[] = {
        {1, 1, "94036000", "NULL", "1400100"},      {1, 2, "94036000", "'0000000'", "1400100"},
        {2, 1, "94036000", "NULL", "1400100"},      {1, 3, "84713012", "'2100100'", "2100100"},
        {1, 4, "85165000", "'2100200'", "2100200"}, {1, 5, "NULL", "'2100300'", "2100300"},
    };
    for (const Caso& c : casos) {
        produto(c.empresa, c.produto, QStringLiteral("PRODUTO"),
                QStringLiteral("CLASSIFICACAO_FISCAL, CEST"),
                QStringLiteral("%1, %2").arg(QString::fromUtf8(c.ncm) == QLatin1String("NULL")
                                                 ? QStringLiteral("NULL")
                                                 : QStringLiteral("'%1'").arg(c.ncm),
                                             QLatin1String(c.antes)));
    }
    gravaHashes();

    executaEntrada(kCest, {true});

    // The run ends in the progress window: no message box follows the question.
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Confirmação: Atualizar o CEST no Cadastro de Produtos com o CEST da "
                  "Classificação Fiscal?")});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.produto);
        EXPECT_EQ(linhas(QStringLiteral(
                             "SELECT CEST FROM CAD_PRODUTO WHERE EMPRESA = %1 AND CADASTRO = %2")
                             .arg(c.empresa)
                             .arg(c.produto)),
                  QStringList{QLatin1String(c.depois)});
    }
    // Covers the products of both companies, changed or not.
    for (const RegistroHash& r : escritos_) {
        EXPECT_TRUE(hashConfere(banco(), r));
    }
}

// "Não" to each entry's question: nothing else is shown and nothing changes.
TEST_F(SuporteTextosProdutoTest, NaoNaPerguntaNadaMuda) {
    executa(
        "INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO, CEST) VALUES "
        "('94036000', 'A', 'N', "
        "'1400100')");
    // This one product would be altered by each of the four entries: it has an accent, both site
    // phrases, and an NCM with a CEST while its own is not set. Without that, an entry that
    // ignored the "Não" could go unnoticed.
    produto(1, 1, QStringLiteral("CAFÉ"), QStringLiteral("OBSERVACAO_SITE, CLASSIFICACAO_FISCAL"),
            QStringLiteral("'Roupeiro e Painel TV', '94036000'"));
    // The lambda reads whole rows, so a change in any column of the product counts, not just in
    // those the repairs are meant to touch.
    confereNaoNadaMuda({kAcentos, kRoupeiro, kPainel, kCest},
                       [this] { return linhas(QStringLiteral("SELECT * FROM CAD_PRODUTO")); });
}

}  // namespace suporte_textos_produto
}  // namespace zx::test
